/*
 * Runs one update check per host and leads the user from the dialog to an install or a download.
 * watch() stores the seams and queues checkForUpdates(), which hands an optional or required
 * status to showDialog(). The dialog runs modally there, and its primary button starts
 * runPrimary(), which installs through the controller or calls openDownload(). Widgets may be
 * destroyed while a coroutine waits, so QPointers are tested before the host or dialog is used
 * again.
 */
#include "ui/root/app_update_prompt_host.h"

#include "application/account/hosted_http.h"
#include "application/errors/user_facing_error.h"
#include "ui/root/app_update_dialog.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QTimer>

#include <exception>

namespace sk {

AppUpdatePromptHost::AppUpdatePromptHost(QWidget* parent)
    : PassThroughHost(QStringLiteral("AppUpdatePromptHost"), parent) {}

void AppUpdatePromptHost::watch(AppUpdatePromptSeams seams) {
    seams_.emplace(std::move(seams));
    QTimer::singleShot(0, this, [this] { checkForUpdates(); });
}

QCoro::Task<> AppUpdatePromptHost::checkForUpdates() {
    if (checked_ || !seams_ || !seams_->readStatus) co_return;
    // Set before the wait, so a second call while the status is being read returns at once; it
    // stays set when the read gives no status.
    checked_ = true;
    const QPointer<AppUpdatePromptHost> alive(this);
    QCoro::Task<std::optional<AppUpdateStatus>> reading = seams_->readStatus();
    const std::optional<AppUpdateStatus> status = co_await std::move(reading);
    if (!alive || !status || showing_) co_return;
    if (status->availability != AppUpdateAvailability::optional &&
        status->availability != AppUpdateAvailability::required)
        co_return;
    showing_ = true;
    showDialog(*status);
    // The host may be destroyed while the modal dialog runs, so the flag is written only if it
    // still lives.
    if (alive) showing_ = false;
}

void AppUpdatePromptHost::showDialog(const AppUpdateStatus& status) {
    if (!seams_->desktop || !seams_->installController) return;
    AppUpdateDialog dialog(status, *seams_->installController, window());
    const QPointer<AppUpdateDialog> shown(&dialog);
    connect(&dialog, &AppUpdateDialog::primaryPressed, this, [this, shown] {
        if (shown) runPrimary(shown->status(), shown);
    });
    seams_->desktop->runModal(dialog);
}

QCoro::Task<> AppUpdatePromptHost::runPrimary(AppUpdateStatus status, QPointer<AppUpdateDialog> dialog) {
    const QPointer<AppUpdatePromptHost> alive(this);
    if (!status.canInstallInApp()) {
        if (status.canDownload()) openDownload(status.downloadUrl->trimmed());
        if (dialog) dialog->accept();
        co_return;
    }
    // The exception is kept until after the block, so the check for a living host and dialog comes
    // before either outcome is shown.
    std::exception_ptr failure;
    try {
        QCoro::Task<void> installing = seams_->installController->downloadAndInstall(status);
        co_await std::move(installing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!alive || !dialog) co_return;
    if (!failure) {
        dialog->accept();
        co_return;
    }
    if (seams_->notifications)
        seams_->notifications->showError(
            userFacingErrorMessage(failure, QStringLiteral("Unable to prepare the update installer right now.")));
}

void AppUpdatePromptHost::openDownload(const QString& address) {
    const QUrl url(address);
    // Only the addresses a download may come from reach the browser.
    const bool opened = isAllowedHostedAddress(url) && seams_->openUrl && seams_->openUrl(url);
    if (!opened && seams_->notifications) seams_->notifications->showError(tr("Unable to open the update download link."));
}

}  // namespace sk
