#pragma once

#include "core/time/timestamp.h"
#include "data/repositories/app_settings_store.h"
#include "domain/common/json.h"

#include <QString>

#include <optional>

namespace sk {

// What the teacher said she wants to start with, during onboarding.
enum class OnboardingUsageIntent { borangTransitRekodPerkembangan, borangKehadiranMurid, blank };

// "borang_transit_rekod_perkembangan", "borang_kehadiran_murid" or "blank".
QString onboardingUsageIntentStorageValue(OnboardingUsageIntent intent);
// The intent of that storage value; the earlier values "general" and "student_attendance" read as
// blank and borangKehadiranMurid; none for anything else.
std::optional<OnboardingUsageIntent> onboardingUsageIntentFromStorageValue(const std::optional<QString>& value);

struct OnboardingState {
    bool completed = false;
    std::optional<OnboardingUsageIntent> selectedUsageIntent;
    std::optional<Timestamp> completedAt;  // UTC

    bool operator==(const OnboardingState&) const = default;
};

inline const QString kOnboardingStateKey = QStringLiteral("app.onboarding_state");
inline const QString kOnboardingCompletedKey = QStringLiteral("app.onboarding_completed");

// {"completed", "selectedUsageIntent" (its storage value or null), "completedAt" (ISO-8601 or
// null)}, in this order.
Json onboardingStateToJson(const OnboardingState& state);
// Completed only for a true "completed"; an unknown intent or an unreadable time reads as none.
OnboardingState onboardingStateFromJson(const Json& json);

// The stored state: the object kept as JSON text under "app.onboarding_state"; when there is
// none, completed exactly when "app.onboarding_completed" holds true.
OnboardingState readStoredOnboardingState(const AppSettingsStore& settings);
// Writes the state's JSON under "app.onboarding_state", then its flag under
// "app.onboarding_completed"; the first failure is answered and the rest not tried.
Result<Unit, RepositoryError> writeStoredOnboardingState(AppSettingsStore& settings, const OnboardingState& state);

}  // namespace sk
