#pragma once

#include "state/notifications/app_notification_service.h"

namespace sk {

// What a screen shows when it refuses to save or leave because image or file work of its scope
// is still running (see mediaProcessingBlocksAction): a warning in the teacher's language.
void showMediaProcessingBlockedWarning(AppNotificationService& notifications);

}  // namespace sk
