#pragma once

#include "data/repositories/app_settings_store.h"

namespace sk {

inline const QString kGuidedTutorialStateKey = QStringLiteral("guided_tutorial_state");

// Keeps the JSON text of the inactive guided tour under "guided_tutorial_state":
// {"hasShownAutoStartAfterOnboarding":false,"isActive":false,"runId":0}.
Result<Unit, RepositoryError> writeStoredGuidedTutorialState(AppSettingsStore& settings);

}  // namespace sk
