#pragma once

#include "application/account/url_launcher.h"
#include "application/update/app_update_status.h"
#include "state/notifications/app_notification_service.h"
#include "state/update/app_update_install_controller.h"
#include "ui/root/pass_through_host.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace sk {

class AppUpdateDialog;
class DesktopSeam;

// What the update prompt works with, all outliving the host: the shared update status (none when
// it could not be had), the install controller, the banner, the browser, and the desktop seam
// that shows the dialog.
struct AppUpdatePromptSeams {
    std::function<QCoro::Task<std::optional<AppUpdateStatus>>()> readStatus;
    AppUpdateInstallController* installController = nullptr;
    std::optional<AppNotificationService> notifications;
    UrlLauncher openUrl;
    DesktopSeam* desktop = nullptr;
};

// The root chain's host of the update prompt. Once in its life, after the first frame, it reads
// the shared update status and, for an `optional` or `required` update, shows the update dialog
// (never two at once). From it the teacher installs in the app through the install controller,
// opens the download address in the browser (https only; http only to this computer), or
// dismisses it; nothing is remembered, so a dismissed prompt comes back at the next start.
class AppUpdatePromptHost final : public PassThroughHost {
    Q_OBJECT
public:
    explicit AppUpdatePromptHost(QWidget* parent = nullptr);

    // Schedules the check after the first frame.
    void watch(AppUpdatePromptSeams seams);
    // Whether the check has run, and whether the dialog shows now.
    bool hasChecked() const { return checked_; }
    bool showsDialog() const { return showing_; }

private:
    QCoro::Task<> checkForUpdates();
    void showDialog(const AppUpdateStatus& status);
    QCoro::Task<> runPrimary(AppUpdateStatus status, QPointer<AppUpdateDialog> dialog);
    void openDownload(const QString& address);

    std::optional<AppUpdatePromptSeams> seams_;
    bool checked_ = false;
    bool showing_ = false;
};

}  // namespace sk
