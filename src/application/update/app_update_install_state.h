#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace sk {

// Where an in-app update stands. A run goes idle, downloading, verifying, launchingInstaller,
// awaitingSystemInstall, or to failed from any running phase.
enum class AppUpdateInstallPhase { idle, downloading, verifying, launchingInstaller, awaitingSystemInstall, failed };

// True for the phases of a run that is still going (downloading, verifying, launchingInstaller).
bool isRunningInstallPhase(AppUpdateInstallPhase phase);

// One report of an install run. A value; the initial state is `idle` with nothing received.
struct AppUpdateInstallState {
    AppUpdateInstallPhase phase = AppUpdateInstallPhase::idle;
    double progress = 0.0;  // 0 to 1: the share received; 1 from verification on
    std::int64_t receivedBytes = 0;
    std::int64_t totalBytes = 0;
    std::optional<QString> filePath;
    std::optional<QString> message;

    bool operator==(const AppUpdateInstallState&) const = default;

    // This state failed: phase `failed`, progress 0, the byte counts and path kept, `message`.
    AppUpdateInstallState failedWith(const QString& message) const;
};

// The installer's one error: a complete sentence for the teacher, which is also its text form.
class AppUpdateInstallerException : public std::runtime_error {
public:
    explicit AppUpdateInstallerException(QString message)
        : std::runtime_error(message.toStdString()), message_(std::move(message)) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace sk
