/*
 * Turns a count of Pro Shop refreshes into growing waits. An attempt reads the state from the
 * settings box, normalises it at the clock's time, is refused while a cooldown is left, and
 * otherwise is counted and stored before success is returned. The pure functions on the state take
 * the time as an argument, so one attempt judges everything against a single moment. The service
 * holds no state between calls: the box is the only record, which is why a load that changes the
 * state writes it back.
 */
#include "application/catalog/professional_template_catalog_refresh_cooldown.h"

#include "application/catalog/template_catalog_json_values.h"
#include "core/time/clock.h"
#include "data/repositories/app_settings_store.h"

#include <algorithm>
#include <array>

namespace sk {
namespace {

using CooldownState = ProfessionalTemplateCatalogRefreshCooldownState;
using CooldownError = ProfessionalTemplateCatalogRefreshCooldownError;

constexpr std::array<std::chrono::seconds, 4> kCooldownLadder{std::chrono::seconds(60), std::chrono::seconds(600),
                                                      std::chrono::seconds(3'600), std::chrono::seconds(36'000)};
// The highest stage index, 3. It also caps the burst count when a stored state is read.
constexpr int kLastCooldownStage = int(kCooldownLadder.size()) - 1;
constexpr int kRefreshBurstLength = 3;
constexpr std::chrono::seconds kCooldownEscalationWindow(3'600);

Timestamp cooldownLater(Timestamp time, std::chrono::microseconds by) {
    return Timestamp::fromMicrosecondsSinceEpoch(time.microsecondsSinceEpoch() + by.count());
}

// An absent time stays absent, so bounding a state can't start a cooldown or window that wasn't
// there.
std::optional<Timestamp> cooldownEarliest(std::optional<Timestamp> time, Timestamp bound) {
    if (time && *time > bound) return bound;
    return time;
}

std::optional<Timestamp> storedCooldownDate(const Json& json, const char* key) {
    const std::optional<QString> text = catalog_json::optionalText(json, key);
    if (!text) return std::nullopt;
    const std::optional<Timestamp> time = Timestamp::parseIso8601(*text);
    return time ? std::optional(time->toUtc()) : std::nullopt;
}

CooldownError cooldownStorageError(const RepositoryError& error) { return {CooldownError::Kind::storage, toText(error)}; }

// Adds the plural "s" for every count but 1: "1 minute", "2 minutes", "0 seconds".
QString cooldownDurationPart(std::int64_t count, const char* unit) {
    return QStringLiteral("%1 %2%3").arg(count).arg(QLatin1String(unit)).arg(count == 1 ? QString() : QStringLiteral("s"));
}

}  // namespace

std::chrono::microseconds CooldownState::cooldownRemaining(Timestamp now) const {
    if (!cooldownEndsAt) return std::chrono::microseconds(0);
    const std::int64_t left = cooldownEndsAt->microsecondsSinceEpoch() - now.microsecondsSinceEpoch();
    return std::chrono::microseconds(std::max<std::int64_t>(left, 0));
}

CooldownState CooldownState::normalized(Timestamp now) const {
    // Checked first because it discards everything, the stage included. A state without a window
    // doesn't lapse this way: one or two counted refreshes stay counted until the burst fills.
    if (escalationWindowEndsAt && now >= *escalationWindowEndsAt) return empty();
    CooldownState state = *this;
    // Only the end is dropped; the stage and the window stay, so the next full burst still takes
    // the higher step. An end equal to `now` has passed, as in cooldownRemaining.
    if (state.cooldownEndsAt && now >= *state.cooldownEndsAt) state.cooldownEndsAt.reset();
    // Only a clock set back puts an end beyond these bounds; kept there, it would lock the
    // refresh until the clock caught up.
    state.cooldownEndsAt = cooldownEarliest(state.cooldownEndsAt, cooldownLater(now, kCooldownLadder.back()));
    // Measured from the cooldown end just bounded, so the order matters. With a cooldown stored to
    // end at 12:01 tomorrow and a clock now at 12:00 today, the end becomes 22:00 and the window
    // 23:00.
    state.escalationWindowEndsAt =
        cooldownEarliest(state.escalationWindowEndsAt, cooldownLater(state.cooldownEndsAt.value_or(now), kCooldownEscalationWindow));
    return state;
}

Json professionalTemplateCatalogRefreshCooldownStateToJson(const CooldownState& state) {
    Json json{{"refreshesInCurrentBurst", state.refreshesInCurrentBurst},
              {"nextCooldownStageIndex", state.nextCooldownStageIndex}};
    if (state.cooldownEndsAt) json["cooldownEndsAt"] = toJson(state.cooldownEndsAt->toUtc().toIso8601());
    if (state.escalationWindowEndsAt)
        json["escalationWindowEndsAt"] = toJson(state.escalationWindowEndsAt->toUtc().toIso8601());
    return json;
}

std::optional<CooldownState> professionalTemplateCatalogRefreshCooldownStateFromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto counts = catalog_json::readTemplateCatalogJson([&json] {
        const auto clamped = [&json](const char* key) {
            // Clamped as a 64-bit number before narrowing to int, so a huge stored count can't
            // wrap: 7 becomes 3 and -2 becomes 0.
            return int(std::clamp<std::int64_t>(catalog_json::number(json, key).value_or(0), 0, kLastCooldownStage));
        };
        return std::pair(clamped("refreshesInCurrentBurst"), clamped("nextCooldownStageIndex"));
    });
    // One count that fails to read discards the whole state, dates included.
    if (counts.isFailure()) return std::nullopt;
    return CooldownState{counts.value().first, counts.value().second, storedCooldownDate(json, "cooldownEndsAt"),
                 storedCooldownDate(json, "escalationWindowEndsAt")};
}

std::chrono::seconds professionalTemplateCatalogCooldownStep(int stageIndex) {
    // Clamped so that an index outside the ladder still gives a step: -1 gives 60 s and 9 gives
    // 36,000 s.
    return kCooldownLadder[std::size_t(std::clamp(stageIndex, 0, kLastCooldownStage))];
}

QString formatProfessionalTemplateCatalogRefreshDuration(std::chrono::microseconds duration) {
    // The cast drops fractions of a second, and a negative duration counts as 0.
    const std::int64_t seconds = std::max<std::int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(duration).count(), 0);
    QStringList parts;
    if (seconds >= 3'600) parts << cooldownDurationPart(seconds / 3'600, "hour");
    // Takes the minutes left after whole hours: 3,725 s gives "1 hour 2 minutes" and its last 5 s
    // are dropped, while 3,659 s gives just "1 hour".
    if (seconds % 3'600 >= 60) parts << cooldownDurationPart(seconds % 3'600 / 60, "minute");
    if (parts.isEmpty()) parts << cooldownDurationPart(seconds, "second");
    return parts.join(QLatin1Char(' '));
}

CooldownError CooldownError::blocked(std::chrono::microseconds remaining) {
    return {Kind::coolingDown, QStringLiteral("Pro Shop refresh is cooling down. Try again in %1.")
                                   .arg(formatProfessionalTemplateCatalogRefreshDuration(remaining))};
}

ProfessionalTemplateCatalogRefreshCooldownService::ProfessionalTemplateCatalogRefreshCooldownService(
    AppSettingsStore& settings, const Clock& clock)
    : settings_(settings), clock_(clock) {}

Result<CooldownState, CooldownError> ProfessionalTemplateCatalogRefreshCooldownService::loadState() const {
    return loadStateAt(clock_.now().toUtc());
}

Result<CooldownState, CooldownError> ProfessionalTemplateCatalogRefreshCooldownService::loadStateAt(Timestamp now) const {
    const CooldownState stored = readState();
    const CooldownState normalized = stored.normalized(now);
    // Writing only on a change keeps plain loads from touching the box. When the write fails the
    // load fails too, and the normalised state isn't returned.
    if (normalized != stored) {
        const auto written = writeState(normalized);
        if (written.isFailure()) return Failure(written.error());
    }
    return Success(normalized);
}

Result<ProfessionalTemplateCatalogRefreshAttemptResult, CooldownError>
ProfessionalTemplateCatalogRefreshCooldownService::registerRefreshAttempt() {
    // One reading of the clock serves the normalising, the check and the new end, so they can't
    // disagree at a boundary.
    const Timestamp now = clock_.now().toUtc();
    const auto loaded = loadStateAt(now);
    if (loaded.isFailure()) return Failure(loaded.error());
    CooldownState state = loaded.value();
    if (const auto remaining = state.cooldownRemaining(now); remaining.count() > 0)
        return Failure(CooldownError::blocked(remaining));

    ProfessionalTemplateCatalogRefreshAttemptResult attempt;
    state.refreshesInCurrentBurst += 1;
    // The third refresh itself goes through; the cooldown holds back the one after it. A stored
    // count may read as 3 and reach 4 here, hence ">=".
    if (state.refreshesInCurrentBurst >= kRefreshBurstLength) {
        // The step is taken before the stage moves on. At 12:00 with stage 1, the cooldown ends at
        // 12:10, the window at 13:10, and stage 2 is stored.
        const std::chrono::seconds cooldown = professionalTemplateCatalogCooldownStep(state.nextCooldownStageIndex);
        state.refreshesInCurrentBurst = 0;
        state.nextCooldownStageIndex = std::min(state.nextCooldownStageIndex + 1, kLastCooldownStage);
        state.cooldownEndsAt = cooldownLater(now, cooldown);
        state.escalationWindowEndsAt = cooldownLater(*state.cooldownEndsAt, kCooldownEscalationWindow);
        attempt.appliedCooldown = cooldown;
    } else {
        state.cooldownEndsAt.reset();
    }
    // A failed write refuses the attempt, so no refresh is granted that wasn't counted.
    const auto written = writeState(state);
    if (written.isFailure()) return Failure(written.error());
    return Success(attempt);
}

// A failed read, a missing or blank text and unreadable JSON all give the empty state, so storage
// errors come from writes alone.
CooldownState ProfessionalTemplateCatalogRefreshCooldownService::readState() const {
    const auto stored = settings_.read(kStateKey);
    if (stored.isFailure()) return CooldownState::empty();
    const std::optional<QString> text = stored.value().text();
    if (!text || text->trimmed().isEmpty()) return CooldownState::empty();
    const std::optional<Json> json = parseJson(*text);
    if (!json) return CooldownState::empty();
    return professionalTemplateCatalogRefreshCooldownStateFromJson(*json).value_or(CooldownState::empty());
}

Result<Unit, CooldownError> ProfessionalTemplateCatalogRefreshCooldownService::writeState(const CooldownState& state) const {
    // The empty state is stored as no key at all, which readState turns back into the empty state.
    const auto written = state == CooldownState::empty()
                             ? settings_.remove(kStateKey)
                             : settings_.write(kStateKey, SettingValue::ofText(dumpJson(
                                                              professionalTemplateCatalogRefreshCooldownStateToJson(state))));
    if (written.isFailure()) return Failure(cooldownStorageError(written.error()));
    return Success(Unit{});
}

}  // namespace sk
