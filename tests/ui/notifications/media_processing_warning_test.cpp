/*
 * Checks that the warning about unfinished media processing becomes the active notification, with
 * the warning type and a message in the language in use when it is posted.
 */
#include "ui/notifications/media_processing_warning.h"

#include "state/notifications/app_notification_host_controller.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "ui/texts/text_set_installer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace sk {
namespace media_processing_warning_test {
namespace {

TEST(MediaProcessingWarningTest, WarnsInTheTeachersLanguage) {
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    AppNotificationHostController host{timers};
    AppNotificationService notifications{host};
    showMediaProcessingBlockedWarning(notifications);
    ASSERT_TRUE(host.state().active.has_value());
    EXPECT_EQ(host.state().active->request.message, "Please wait until image and file processing finishes.");
    EXPECT_EQ(host.state().active->request.type, AppNotificationType::warning);

    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    // The English warning is dismissed first, so the next one need not wait behind it. Its message
    // is read after the events have been processed, when the second warning is the active one.
    host.dismiss(host.state().active->id);
    showMediaProcessingBlockedWarning(notifications);
    QCoreApplication::processEvents();
    ASSERT_TRUE(host.state().active.has_value());
    EXPECT_EQ(host.state().active->request.message, "Sila tunggu sehingga pemprosesan imej dan fail selesai.");
}

}  // namespace
}  // namespace media_processing_warning_test
}  // namespace sk
