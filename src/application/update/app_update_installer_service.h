#pragma once

#include "application/connections/http_client.h"
#include "application/update/app_update_install_state.h"
#include "application/update/app_update_status.h"
#include "core/time/clock.h"
#include "core/time/timer_source.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace sk {

// How the system's file opener answered (the Android hand-over).
enum class PackageOpenOutcome { done, fileNotFound, permissionDenied, noAppToOpen, error, other };

// What the installer asks of the platform. A Linux build wires only the first two; the Windows
// launch and the Android hand-over stay empty there, so nothing downloaded is ever started (an
// empty one counts as failed).
struct AppUpdateInstallerOperations {
    // The program's own temporary folder; none when it cannot be used.
    std::function<std::optional<QString>()> temporaryDirectory;
    // Shows the verified package in the file manager; answers whether it could.
    std::function<QCoro::Task<bool>(QString path)> showInFileManager;
    // Starts the Windows installer; answers whether it started.
    std::function<bool(const QString& path)> launchWindowsInstaller;
    std::function<void()> exitApplication;
    // Hands the package to the system's installer with its MIME type.
    std::function<PackageOpenOutcome(const QString& path, const QString& mimeType)> openFile;
};

using AppUpdateInstallProgress = std::function<void(const AppUpdateInstallState&)>;

// Turns an installable AppUpdateStatus into a verified package: downloads it into a new folder
// "app_updates/<microseconds>" of the program's temporary folder, reporting each chunk, checks
// the exact size (stopping as soon as more comes) and the SHA-256 streamed back from disk, and
// then, for a Linux package, shows it in the file manager for the teacher to install with the
// system's package tool; it is never run. Only https addresses (http only to this computer) are
// fetched. A wrong size or digest deletes the file; a time-out keeps what came. Owns its HTTP
// client. `clock` and `timers` must outlive it. Main thread only.
class AppUpdateInstallerService {
public:
    AppUpdateInstallerService(const Clock& clock, TimerSource& timers, AppUpdateInstallerOperations operations,
                              std::chrono::milliseconds chunkLimit = std::chrono::seconds(120));
    ~AppUpdateInstallerService();

    // Runs the install; `onProgress` hears every state, in order, synchronously. Fails with
    // AppUpdateInstallerException and its sentence, with the underlying error for an unexpected
    // failure while streaming, or with an error without text (the caller's fallback sentence
    // shows) when the temporary folder cannot be used.
    QCoro::Task<void> downloadAndInstall(AppUpdateStatus status, AppUpdateInstallProgress onProgress);
    // Closes the HTTP client: a download under way ends as failed.
    void dispose();

    // The file name of the download: the published name with each run of characters other than
    // ASCII letters, digits, ".", "_" and "-" made one "_"; a name that is blank, "." or "..", or
    // starts with "." after that takes the mode's default ("quennet_update_installer.exe",
    // "quennet_update.apk", else "quennet_update.bin").
    static QString resolveFileName(const AppUpdateStatus& status);
    // What the state says while the package is handed over, by platform.
    static QString launchMessage(const QString& platform);

private:
    QCoro::Task<void> handOver(AppUpdateStatus status, AppUpdateInstallState state, AppUpdateInstallProgress onProgress);

    const Clock& clock_;
    TimerSource& timers_;
    AppUpdateInstallerOperations operations_;
    std::chrono::milliseconds chunkLimit_;
    std::unique_ptr<HttpClient> http_;
};

}  // namespace sk
