#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QString>

#include <chrono>
#include <optional>

namespace sk {

class AppSettingsStore;
class Clock;

// How far the Pro Shop refreshes a teacher asks for are rate-limited. Refreshes count in bursts
// of three: every third one starts a cooldown, and cooldowns that follow each other within an
// hour of the last one's end grow along the ladder 1 minute, 10 minutes, 1 hour, 10 hours.
struct ProfessionalTemplateCatalogRefreshCooldownState {
    int refreshesInCurrentBurst = 0;  // 0..3, counted since the last cooldown began or a reset
    int nextCooldownStageIndex = 0;   // 0..3, the ladder step of the next cooldown
    std::optional<Timestamp> cooldownEndsAt;          // UTC; the running cooldown's end
    std::optional<Timestamp> escalationWindowEndsAt;  // UTC; after it the state starts over

    static ProfessionalTemplateCatalogRefreshCooldownState empty() { return {}; }

    // What is left of the cooldown at `now`; zero without one or once it has ended.
    std::chrono::microseconds cooldownRemaining(Timestamp now) const;
    // The state as it stands at `now`: empty once the escalation window has passed, without its
    // cooldown once that has ended. A cooldown or window reaching further ahead than the longest
    // cooldown (and its hour) can (the clock was set back) is brought back within them, so no
    // wait is ever longer than the longest cooldown.
    ProfessionalTemplateCatalogRefreshCooldownState normalized(Timestamp now) const;

    bool operator==(const ProfessionalTemplateCatalogRefreshCooldownState&) const = default;
};

// "refreshesInCurrentBurst", "nextCooldownStageIndex", "cooldownEndsAt" and
// "escalationWindowEndsAt" (each date only when set, ISO-8601 UTC).
Json professionalTemplateCatalogRefreshCooldownStateToJson(const ProfessionalTemplateCatalogRefreshCooldownState& state);
// Counts are numbers truncated to integers (0 when missing) clamped to 0..3; a date that does not
// read is none. None when the document is no object or a count is of another JSON kind.
std::optional<ProfessionalTemplateCatalogRefreshCooldownState> professionalTemplateCatalogRefreshCooldownStateFromJson(
    const Json& json);

// The cooldown steps, by stage index: 60 s, 600 s, 3,600 s, 36,000 s (the last repeats).
std::chrono::seconds professionalTemplateCatalogCooldownStep(int stageIndex);

// "10 hours", "1 hour 1 minute", "1 minute" (90 s), "59 seconds" (59.9 s), "0 seconds": whole
// hours and minutes, the seconds only when there are neither. English in every language.
QString formatProfessionalTemplateCatalogRefreshDuration(std::chrono::microseconds duration);

// What a counted refresh started: the cooldown, or none.
struct ProfessionalTemplateCatalogRefreshAttemptResult {
    std::optional<std::chrono::seconds> appliedCooldown;

    bool operator==(const ProfessionalTemplateCatalogRefreshAttemptResult&) const = default;
};

// Why an attempt was refused: a cooldown runs ("Pro Shop refresh is cooling down. Try again in
// <time>.", shown to the teacher as a notice), or the settings box failed (its error's text).
struct ProfessionalTemplateCatalogRefreshCooldownError {
    enum class Kind { coolingDown, storage };

    Kind kind = Kind::coolingDown;
    QString message;

    static ProfessionalTemplateCatalogRefreshCooldownError blocked(std::chrono::microseconds remaining);

    bool operator==(const ProfessionalTemplateCatalogRefreshCooldownError&) const = default;
};

inline QString toText(const ProfessionalTemplateCatalogRefreshCooldownError& error) { return error.message; }

// Keeps the cooldown state under kStateKey of the "app_settings" box and nothing in memory.
// Every load normalises the stored state and writes it back when that changed it (an expired
// window deletes the key). The box and the clock are borrowed. Main thread only.
class ProfessionalTemplateCatalogRefreshCooldownService {
public:
    static inline const QString kStateKey = QStringLiteral("template_catalog.professional_refresh_cooldown_v1");

    ProfessionalTemplateCatalogRefreshCooldownService(AppSettingsStore& settings, const Clock& clock);

    // The stored state normalised at the clock's time. A stored value that does not read counts as
    // the empty state and stays in the box until the next write.
    Result<ProfessionalTemplateCatalogRefreshCooldownState, ProfessionalTemplateCatalogRefreshCooldownError> loadState()
        const;
    // Counts one refresh; refused, writing nothing more than the load's normalising, while a
    // cooldown runs.
    Result<ProfessionalTemplateCatalogRefreshAttemptResult, ProfessionalTemplateCatalogRefreshCooldownError>
    registerRefreshAttempt();

private:
    Result<ProfessionalTemplateCatalogRefreshCooldownState, ProfessionalTemplateCatalogRefreshCooldownError> loadStateAt(
        Timestamp now) const;
    ProfessionalTemplateCatalogRefreshCooldownState readState() const;
    Result<Unit, ProfessionalTemplateCatalogRefreshCooldownError> writeState(
        const ProfessionalTemplateCatalogRefreshCooldownState& state) const;

    AppSettingsStore& settings_;
    const Clock& clock_;
};

}  // namespace sk
