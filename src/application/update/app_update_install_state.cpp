/*
 * Sorts the phases into running and resting ones and derives a failed report from an earlier one
 * by copying it, which leaves the original state unchanged.
 */
#include "application/update/app_update_install_state.h"

namespace sk {

bool isRunningInstallPhase(AppUpdateInstallPhase phase) {
    return phase == AppUpdateInstallPhase::downloading || phase == AppUpdateInstallPhase::verifying ||
           phase == AppUpdateInstallPhase::launchingInstaller;
}

AppUpdateInstallState AppUpdateInstallState::failedWith(const QString& message) const {
    AppUpdateInstallState failed = *this;
    failed.phase = AppUpdateInstallPhase::failed;
    failed.progress = 0.0;
    failed.message = message;
    return failed;
}

}  // namespace sk
