#pragma once

#include "data/repositories/app_settings_store.h"

namespace sk {

inline const QString kGuidedTutorialStateKey = QStringLiteral("guided_tutorial_state");

// Keeps the JSON text of the inactive guided tour under "guided_tutorial_state":
// {"hasShownAutoStartAfterOnboarding":false,"isActive":false,"runId":0}; a store that holds that
// value already is not written.
Result<Unit, RepositoryError> writeStoredGuidedTutorialState(AppSettingsStore& settings);

}  // namespace sk
