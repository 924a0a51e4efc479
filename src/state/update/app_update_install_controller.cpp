/*
 * Guards one install run with the published phase, forwards the installer's reports into the
 * state, and turns a thrown error into both a failed state and an exception for the caller. A run
 * may outlast the controller, so reports and failures check a weak token before touching members.
 */
#include "state/update/app_update_install_controller.h"

#include "application/errors/user_facing_error.h"

#include <exception>

namespace sk {

AppUpdateInstallController::AppUpdateInstallController(AppUpdateInstallerService& installer, QObject* parent)
    : QObject(parent), installer_(installer) {}

void AppUpdateInstallController::setState(AppUpdateInstallState next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

QCoro::Task<void> AppUpdateInstallController::downloadAndInstall(AppUpdateStatus status) {
    if (isRunningInstallPhase(state_.phase)) co_return;
    setState(AppUpdateInstallState{});
    const std::weak_ptr<bool> alive = alive_;
    AppUpdateInstallerService& installer = installer_;
    AppUpdateInstallProgress publish = [this, alive](const AppUpdateInstallState& reported) {
        if (alive.lock()) setState(reported);
    };
    std::exception_ptr failure;
    try {
        QCoro::Task<void> running = installer.downloadAndInstall(std::move(status), std::move(publish));
        co_await std::move(running);
    } catch (...) {
        // Kept beyond the handler, since it gives the published sentence and is then thrown on.
        failure = std::current_exception();
    }
    if (!failure) co_return;
    // With the controller gone nothing is published, yet the caller still gets the error.
    if (alive.lock())
        setState(state_.failedWith(
            userFacingErrorMessage(failure, QStringLiteral("Unable to prepare the update installer right now."))));
    std::rethrow_exception(failure);
}

}  // namespace sk
