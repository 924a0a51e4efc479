/*
 * Downloads an update package into a new folder, checks its size and SHA-256 digest and hands it
 * to the platform's installer or file manager. One state value travels through the whole run; it
 * is altered step by step and passed to the progress callback. Failures leave as exceptions and
 * are not reported as a state here: AppUpdateInstallerException where there is a sentence for the
 * user, other types where there is none. The handover starts only after the digest has matched.
 */
#include "application/update/app_update_installer_service.h"

#include "application/account/hosted_http.h"
#include "domain/common/digest.h"
#include "application/update/package_download.h"
#include "core/logging/log.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <stdexcept>

namespace sk {
namespace {

const QString kDownloadingMessage = QStringLiteral("Downloading the update package...");

[[noreturn]] void failInstall(const QString& message) { throw AppUpdateInstallerException(message); }

// A failure the installer has no sentence for. It is thrown as no std::exception, so it carries no
// text and the teacher reads the caller's fallback sentence; the detail goes to the developer's log.
struct InstallFailureWithoutSentence {};

[[noreturn]] void failWithoutSentence(const QString& detail) {
    log(QStringLiteral("Update install failed: ") + detail, QStringLiteral("AppUpdateInstallerService"), LogLevel::warning);
    throw InstallFailureWithoutSentence{};
}

// `done` has no sentence of its own, since handOver asks only about other outcomes. `other` also
// stands for a missing open operation; both end at the general sentence.
QString openerFailureMessage(PackageOpenOutcome outcome) {
    switch (outcome) {
        case PackageOpenOutcome::fileNotFound:
            return QStringLiteral("The downloaded Android package could not be found anymore. Download it again.");
        case PackageOpenOutcome::permissionDenied:
            return QStringLiteral(
                "Android blocked the installer. Allow installs from this app in system settings and try again.");
        case PackageOpenOutcome::noAppToOpen:
        case PackageOpenOutcome::error:
            return QStringLiteral("Android could not open the package installer. Check whether installs from this "
                                  "app are allowed and try again.");
        case PackageOpenOutcome::done:
        case PackageOpenOutcome::other:
            break;
    }
    return QStringLiteral("Unable to open the Android package installer.");
}

}  // namespace

AppUpdateInstallerService::AppUpdateInstallerService(const Clock& clock, TimerSource& timers,
                                                     AppUpdateInstallerOperations operations,
                                                     std::chrono::milliseconds chunkLimit)
    : clock_(clock),
      timers_(timers),
      operations_(std::move(operations)),
      chunkLimit_(chunkLimit),
      http_(std::make_unique<HttpClient>()) {}

AppUpdateInstallerService::~AppUpdateInstallerService() = default;

// Drops the HTTP client. A run that reaches its download after this finds no client and fails.
void AppUpdateInstallerService::dispose() { http_.reset(); }

QString AppUpdateInstallerService::resolveFileName(const AppUpdateStatus& status) {
    // A run of other characters becomes a single underscore: "my app (2).exe" turns into
    // "my_app_2_.exe". Path separators are replaced too, so the name cannot lead out of the
    // download folder.
    static const QRegularExpression unsafe(QStringLiteral("[^a-zA-Z0-9._-]+"));
    if (status.downloadFileName) {
        QString name = status.downloadFileName->trimmed();
        name.replace(unsafe, QStringLiteral("_"));
        // "." and ".." name folders, and a leading dot hides the file: such names are not taken.
        if (!name.isEmpty() && !name.startsWith(u'.')) return name;
    }
    if (status.installMode == kWindowsInstallerLaunchMode) return QStringLiteral("quennet_update_installer.exe");
    if (status.installMode == kAndroidSystemInstallerMode) return QStringLiteral("quennet_update.apk");
    return QStringLiteral("quennet_update.bin");
}

// Anything but Windows and Linux gets the Android text. handOver falls through to Android in the
// same way, but goes by the install mode and not by the platform.
QString AppUpdateInstallerService::launchMessage(const QString& platform) {
    if (platform == u"windows") return QStringLiteral("Opening the Windows installer...");
    if (platform == u"linux") return QStringLiteral("Opening the file manager...");
    return QStringLiteral("Opening the Android package installer...");
}

QCoro::Task<void> AppUpdateInstallerService::downloadAndInstall(AppUpdateStatus status,
                                                                AppUpdateInstallProgress onProgress) {
    if (!status.canInstallInApp()) failInstall(QStringLiteral("This update still requires the browser download fallback."));
    // The address, digest and size are dereferenced further down without another test.
    if (!status.downloadUrl || !status.sha256 || !status.sizeBytes)
        failInstall(QStringLiteral("The update manifest is missing installer metadata."));
    const QUrl address(status.downloadUrl->trimmed());
    // The check already leaves other addresses out; a status made elsewhere is held to it too.
    if (!isAllowedHostedAddress(address)) failInstall(QStringLiteral("This update still requires the browser download fallback."));
    const std::int64_t total = *status.sizeBytes;

    const std::optional<QString> temporary = operations_.temporaryDirectory ? operations_.temporaryDirectory() : std::nullopt;
    if (!temporary) failWithoutSentence(QStringLiteral("the program's temporary folder cannot be used"));
    // The folder is named after the current microsecond, which keeps runs started at different
    // times from writing to the same file.
    const QString folder = *temporary + QStringLiteral("/app_updates/") + QString::number(clock_.now().microsecondsSinceEpoch());
    if (!QDir().mkpath(folder)) failWithoutSentence(QStringLiteral("cannot make ") + folder);
    const QString path = folder + u'/' + resolveFileName(status);

    AppUpdateInstallState state;
    state.phase = AppUpdateInstallPhase::downloading;
    state.totalBytes = total;
    state.filePath = path;
    state.message = kDownloadingMessage;
    onProgress(state);

    if (!http_) failWithoutSentence(QStringLiteral("the download client was closed"));
    // The callback refers to `state` and `onProgress`, so it must not be called once these are
    // moved to handOver; the download has ended by then.
    const auto reportChunk = [&state, &onProgress, total](std::int64_t received) {
        state.receivedBytes = received;
        // Half a kilobyte of 2048 bytes, 512, gives 0.25. The clamp holds the share at 1 if more
        // arrives than was announced, and a total of 0 is kept out of the division.
        state.progress = total > 0 ? std::clamp(double(received) / double(total), 0.0, 1.0) : 0.0;
        onProgress(state);
    };
    QCoro::Task<PackageDownloadOutcome> downloading =
        downloadToFile(*http_, address, path, total, timers_, chunkLimit_, reportChunk);
    const PackageDownloadOutcome outcome = co_await std::move(downloading);
    using Kind = PackageDownloadOutcome::Kind;
    switch (outcome.kind) {
        case Kind::badStatus:
            failInstall(QStringLiteral("Update download failed with status %1.").arg(outcome.status));
        case Kind::timedOut:
            failInstall(QStringLiteral("The update download timed out. Check the connection and try again."));
        case Kind::failed:
            // Passed on as it came: the sentence rules tell a network failure by its words.
            throw std::runtime_error(outcome.error.toStdString());
        // These outcomes go on to the checks below, which delete the file before they fail.
        case Kind::tooLarge:
        case Kind::wrongLength:
        case Kind::complete:
            break;
    }
    // Tested before the size comparison for its own sentence, and because an announced size of 0
    // would match an empty file there.
    if (outcome.kind == Kind::complete && outcome.receivedBytes <= 0) {
        QFile::remove(path);
        failInstall(QStringLiteral("The downloaded update package was empty."));
    }
    // A complete download must also have the published size: 998 bytes of an announced 1000 are
    // deleted and refused.
    if (outcome.kind != Kind::complete || outcome.receivedBytes != total) {
        QFile::remove(path);
        failInstall(QStringLiteral("The downloaded file size did not match the published update metadata."));
    }

    state.phase = AppUpdateInstallPhase::verifying;
    state.progress = 1.0;
    state.receivedBytes = outcome.receivedBytes;
    state.message = QStringLiteral("Verifying the downloaded update package...");
    onProgress(state);
    // Hashing runs on a thread of Qt's pool, so a large package does not block the thread that
    // awaits it.
    QFuture<std::optional<QString>> hashing = QtConcurrent::run(fileSha256, path);
    const std::optional<QString> digest = co_await hashing;
    // A file that could not be hashed counts as a mismatch. The published digest is trimmed and
    // lowercased because the comparison is exact, which means the computed one has to be in lower
    // case.
    if (!digest || *digest != status.sha256->trimmed().toLower()) {
        QFile::remove(path);
        failInstall(QStringLiteral("The downloaded update did not pass SHA-256 verification."));
    }
    // handOver takes its arguments by value and keeps them in its own coroutine frame. The
    // moved-from originals are not used again.
    QCoro::Task<void> handingOver = handOver(std::move(status), std::move(state), std::move(onProgress));
    co_await std::move(handingOver);
}

// Picks the way to install from the install mode. Each branch reports awaitingSystemInstall only
// after its operation has succeeded and throws otherwise. The checked package stays on disk on
// failure, which is why the Linux sentence can name its path.
QCoro::Task<void> AppUpdateInstallerService::handOver(AppUpdateStatus status, AppUpdateInstallState state,
                                                      AppUpdateInstallProgress onProgress) {
    const QString path = state.filePath.value_or(QString());
    state.phase = AppUpdateInstallPhase::launchingInstaller;
    state.message = launchMessage(status.platform);
    onProgress(state);
    if (status.installMode == kLinuxVerifiedPackageMode) {
        bool shown = false;
        // A missing operation is treated like one that failed: `shown` stays false and the user is
        // told where the file is.
        if (operations_.showInFileManager) {
            QCoro::Task<bool> showing = operations_.showInFileManager(path);
            shown = co_await std::move(showing);
        }
        if (!shown)
            failInstall(QStringLiteral("The update package was verified but could not be shown in your file manager. "
                                       "It is saved at %1.")
                            .arg(QDir::toNativeSeparators(path)));
        state.phase = AppUpdateInstallPhase::awaitingSystemInstall;
        state.message = QStringLiteral(
            "The verified update package is shown in your file manager. Install it with your system's package tool.");
        onProgress(state);
        co_return;
    }
    if (status.installMode == kWindowsInstallerLaunchMode) {
        // The operation is tested before it is called, so a missing one gives the same sentence as
        // a failed launch.
        if (!operations_.launchWindowsInstaller || !operations_.launchWindowsInstaller(path))
            failInstall(QStringLiteral(
                "Unable to open the Windows installer. Check whether Windows blocked the file and try again."));
        state.phase = AppUpdateInstallPhase::awaitingSystemInstall;
        state.message = QStringLiteral("Windows installer opened. The app will close so the installer can continue.");
        onProgress(state);
        // The last step on Windows, after the final report, since nothing could be shown once the
        // program is closing.
        if (operations_.exitApplication) operations_.exitApplication();
        co_return;
    }
    // Install modes other than the two above end up here. Without an open operation the outcome is
    // `other`, which leads to the general failure sentence.
    const PackageOpenOutcome opened =
        operations_.openFile ? operations_.openFile(path, QStringLiteral("application/vnd.android.package-archive"))
                             : PackageOpenOutcome::other;
    if (opened != PackageOpenOutcome::done) failInstall(openerFailureMessage(opened));
    state.phase = AppUpdateInstallPhase::awaitingSystemInstall;
    state.message = QStringLiteral(
        "Android installer opened. Follow the system prompts to finish the update. If Android blocks the install, "
        "allow installs from this app and try again.");
    onProgress(state);
}

}  // namespace sk
