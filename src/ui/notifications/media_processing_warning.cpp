#include "ui/notifications/media_processing_warning.h"

#include <QCoreApplication>

namespace sk {

void showMediaProcessingBlockedWarning(AppNotificationService& notifications) {
    notifications.showWarning(QCoreApplication::translate(
        "MediaProcessingWarning", "Please wait until image and file processing finishes."));
}

}  // namespace sk
