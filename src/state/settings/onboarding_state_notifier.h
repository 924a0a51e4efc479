#pragma once

#include "core/time/clock.h"
#include "state/settings/onboarding_state.h"
#include "state/settings/stored_setting_notifier.h"

namespace sk {

// Holds whether onboarding was completed, with the intent picked and when it was completed, kept
// under "app.onboarding_state" and "app.onboarding_completed".
class OnboardingStateNotifier final : public StoredSettingNotifier<OnboardingState> {
public:
    // Both must outlive the notifier.
    OnboardingStateNotifier(AppSettingsStore& settings, const Clock& clock);

    // Completed, keeping the intent, and the first completion time when there is one (else now).
    Result<Unit, RepositoryError> setCompleted();
    // Not completed, no intent, no time.
    Result<Unit, RepositoryError> reset() { return update(OnboardingState{}); }

private:
    const Clock& clock_;
};

}  // namespace sk
