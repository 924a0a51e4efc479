#include "state/settings/guided_tutorial_state.h"

#include "state/settings/stored_json_setting.h"

namespace sk {

Result<Unit, RepositoryError> writeStoredGuidedTutorialState(AppSettingsStore& settings) {
    const Json inactive = {{"hasShownAutoStartAfterOnboarding", false}, {"isActive", false}, {"runId", 0}};
    return writeStoredJson(settings, kGuidedTutorialStateKey, inactive);
}

}  // namespace sk
