/*
 * Answers what may be done with a check's result, each test building on the one before, and builds
 * the status used for failures.
 */
#include "application/update/app_update_status.h"

namespace sk {
namespace {

bool isPresentText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

}  // namespace

bool AppUpdateStatus::canDownload() const { return isPresentText(downloadUrl); }

// The size is tested for presence before it is read; a size of 0 or less counts as none.
bool AppUpdateStatus::hasIntegrityMetadata() const { return isPresentText(sha256) && sizeBytes && *sizeBytes > 0; }

bool AppUpdateStatus::canInstallInApp() const {
    return canDownload() && hasIntegrityMetadata() &&
           (installMode == kAndroidSystemInstallerMode || installMode == kWindowsInstallerLaunchMode ||
            installMode == kLinuxVerifiedPackageMode);
}

// The optional fields stay empty, so canDownload, and with it canInstallInApp, is false for this
// status.
AppUpdateStatus AppUpdateStatus::unavailableStatus(const QString& currentVersion, const QString& message) {
    AppUpdateStatus status;
    status.currentVersion = currentVersion;
    status.latestVersion = currentVersion;
    status.minimumSupportedVersion = currentVersion;
    status.channel = QStringLiteral("stable");
    status.platform = QStringLiteral("windows");
    status.availability = AppUpdateAvailability::unavailable;
    status.message = message;
    return status;
}

}  // namespace sk
