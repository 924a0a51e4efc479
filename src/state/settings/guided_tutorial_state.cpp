#include "state/settings/guided_tutorial_state.h"

#include "application/settings/stored_json_setting.h"

namespace sk {

Result<Unit, RepositoryError> writeStoredGuidedTutorialState(AppSettingsStore& settings) {
    const Json inactive = {{"hasShownAutoStartAfterOnboarding", false}, {"isActive", false}, {"runId", 0}};
    // Written at every start: a box left unchanged keeps its frame index, so that the next start
    // opens it without reading the whole box file, even after a run that ended in a kill.
    const auto stored = readStoredJson(settings, kGuidedTutorialStateKey);
    if (stored.isSuccess() && stored.value() == inactive) return Success(Unit{});
    return writeStoredJson(settings, kGuidedTutorialStateKey, inactive);
}

}  // namespace sk
