#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// How urgent an update is, in this order (screens may compare them): no usable answer, nothing
// newer, a newer release, or the running version below the minimum the hosted services support.
enum class AppUpdateAvailability { unavailable, upToDate, optional, required };

// The install modes a manifest names. Only these three can be installed in the program; the
// Windows and Android ones are kept for their manifests, and no Linux build installs them.
inline const QString kWindowsInstallerLaunchMode = QStringLiteral("windows_installer_launch");
inline const QString kAndroidSystemInstallerMode = QStringLiteral("android_system_installer");
// A package the program downloads, verifies and shows in the file manager, never runs.
inline const QString kLinuxVerifiedPackageMode = QStringLiteral("linux_verified_package");

// What the update check found: the running version, the latest and the minimum supported one,
// the verdict and what is needed to download and verify the package. A value; never changes.
struct AppUpdateStatus {
    QString currentVersion;
    QString latestVersion;
    QString minimumSupportedVersion;
    QString channel;
    QString platform;
    AppUpdateAvailability availability = AppUpdateAvailability::unavailable;
    // Only an https address (http only to this computer): the check leaves any other out.
    std::optional<QString> downloadUrl;
    std::optional<QString> downloadFileName;
    std::optional<QString> sha256;
    std::optional<std::int64_t> sizeBytes;
    QString installMode = kWindowsInstallerLaunchMode;
    std::optional<QString> releaseNotes;
    std::optional<QString> message;

    bool operator==(const AppUpdateStatus&) const = default;

    // A download address that is not blank.
    bool canDownload() const;
    // A digest that is not blank and a size above 0.
    bool hasIntegrityMetadata() const;
    // Both of the above, with an install mode the program knows.
    bool canInstallInApp() const;

    // The failure value: the three versions are `currentVersion`, channel "stable", platform
    // "windows", availability `unavailable` and the message; nothing else.
    static AppUpdateStatus unavailableStatus(const QString& currentVersion, const QString& message);
};

}  // namespace sk
