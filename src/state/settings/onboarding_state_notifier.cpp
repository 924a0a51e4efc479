/*
 * Marks completion on a copy of the current state and passes it to update(), so the chosen intent
 * survives and a repeated call keeps the first time.
 */
#include "state/settings/onboarding_state_notifier.h"

namespace sk {

OnboardingStateNotifier::OnboardingStateNotifier(AppSettingsStore& settings, const Clock& clock)
    : StoredSettingNotifier(settings, readStoredOnboardingState(settings), writeStoredOnboardingState),
      clock_(clock) {}

Result<Unit, RepositoryError> OnboardingStateNotifier::setCompleted() {
    OnboardingState next = state();
    next.completed = true;
    if (!next.completedAt) next.completedAt = clock_.now().toUtc();
    return update(next);
}

}  // namespace sk
