/*
 * Tests the update installer against a local test backend that serves packages of a chosen size,
 * damage or stall. A run goes through downloading, verifying and launching, and the fixture
 * records the states it reports, the paths given to the file manager and the files left on disk.
 * Failures are checked by the sentence the user would see and by whether the file is kept. Time
 * comes from a manual clock and timer source, so the download timeout is tested without waiting
 * for it. The last tests cover how a published file name is cleaned and which launch message each
 * platform gets.
 */
#include "application/update/app_update_installer_service.h"

#include "application/account/hosted_backend_fixture.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace sk {
namespace app_update_installer_service_test {
namespace {

using Phase = AppUpdateInstallPhase;
using testbackend::BackendUpdates;
using testbackend::UpdatePackage;

// Message of the last state on Linux, where the run ends by showing the package and leaves the
// installation to the user.
const QString kShownMessage = QStringLiteral(
    "The verified update package is shown in your file manager. Install it with your system's package tool.");

// Member order matters: `installer` is declared last because it takes `clock` and `timers` and its
// operations use `temp` and the recording fields. It is built after them and destroyed before
// them.
class AppUpdateInstallerServiceTest : public ::testing::Test {
protected:
    AppUpdateInstallerServiceTest() { EXPECT_TRUE(backend.start()); }

    // A Linux package of `size` bytes served as `package` says, published with its true digest.
    AppUpdateStatus publish(std::int64_t size, UpdatePackage package) {
        // `size` is what the metadata claims, while `package.size` is what the server sends.
        // Keeping them apart lets a test publish a wrong size.
        AppUpdateStatus status;
        status.currentVersion = QStringLiteral("2.1.0+212");
        status.latestVersion = QStringLiteral("2.2.0");
        status.minimumSupportedVersion = QStringLiteral("2.1.0");
        status.channel = QStringLiteral("stable");
        status.platform = QStringLiteral("linux");
        status.availability = AppUpdateAvailability::optional;
        status.downloadUrl = backend.updates().addPackage(QStringLiteral("sheetkeeper.deb"), package);
        status.downloadFileName = QStringLiteral("sheetkeeper_2.2.0_amd64.deb");
        // The digest follows the served size, not the claimed one, and it is that of the undamaged
        // bytes. A test that needs another digest changes the status afterwards.
        status.sha256 = BackendUpdates::packageSha256(package.size);
        status.sizeBytes = size;
        status.installMode = kLinuxVerifiedPackageMode;
        return status;
    }

    // Runs the install to its end; gives the sentence it failed with (empty on success).
    std::string install(const AppUpdateStatus& status) {
        // Only the installer's own exception is turned into text. Any other exception leaves the
        // function and fails the test, so it cannot pass for an expected failure.
        try {
            test::awaitOrThrow(installer.downloadAndInstall(status, recordState()));
        } catch (const AppUpdateInstallerException& error) {
            return error.message().toStdString();
        }
        return {};
    }
    // The callback keeps a pointer to the fixture and appends in the order of the calls, so
    // `states` is the exact history of the run.
    AppUpdateInstallProgress recordState() {
        return [this](const AppUpdateInstallState& state) { states.append(state); };
    }
    // Collapses neighbouring repeats, since downloading is reported many times. A phase that came
    // back later would still be listed again and break the expected sequence.
    QList<Phase> phases() const {
        QList<Phase> seen;
        for (const AppUpdateInstallState& state : states)
            if (seen.isEmpty() || seen.last() != state.phase) seen.append(state.phase);
        return seen;
    }
    QString updatesFolder() const { return QString::fromStdString((temp / "app_updates").string()); }
    // Every file the installer left in its folder.
    QStringList leftFiles() const {
        QStringList files;
        const QDir root(updatesFolder());
        // The installer makes one folder per run and puts the file inside it, so the search goes
        // exactly one level down. Hidden files are included, so that a leftover under a dotted
        // name would be noticed too.
        for (const QString& run : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& file : QDir(root.filePath(run)).entryList(QDir::Files | QDir::Hidden))
                files.append(run + u'/' + file);
        return files;
    }

    test::LogCapture logs;
    test::TempDir temp;
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    testbackend::TestBackend backend;
    // The Linux build's operations: the Windows launch and the Android hand-over stay unwired.
    QStringList shownInFileManager;
    // Set to false, it makes the file manager report failure after the path has been recorded.
    bool fileManagerAnswers = true;
    QList<AppUpdateInstallState> states;
    AppUpdateInstallerService installer{
        clock, timers,
        AppUpdateInstallerOperations{
            .temporaryDirectory = [this]() -> std::optional<QString> { return QString::fromStdString(temp.path().string()); },
            .showInFileManager = [this](QString path) -> QCoro::Task<bool> {
                shownInFileManager.append(path);
                co_return fileManagerAnswers;
            }}};
};

TEST_F(AppUpdateInstallerServiceTest, AVerifiedPackageIsShownInTheFileManagerAndNeverRun) {
    const AppUpdateStatus status = publish(3 << 20, {.size = 3 << 20});
    EXPECT_EQ(install(status), "");
    // The run folder is named after the clock's microseconds. The manual clock does not move by
    // itself, so the path can still be worked out after the install.
    const QString expected = updatesFolder() + u'/' + QString::number(clock.now().microsecondsSinceEpoch()) +
                             QStringLiteral("/sheetkeeper_2.2.0_amd64.deb");
    // Compares the whole list, so a second call with the same path would fail as well.
    EXPECT_EQ(shownInFileManager, QStringList{expected});
    EXPECT_EQ(phases(), (QList<Phase>{Phase::downloading, Phase::verifying, Phase::launchingInstaller,
                                      Phase::awaitingSystemInstall}));
    EXPECT_EQ(states.last().message, kShownMessage);
    EXPECT_EQ(states.last().filePath, expected);
    EXPECT_EQ(states.last().progress, 1.0);
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), BackendUpdates::packageBytes(0, 3 << 20));
    // The package is only shown, so the saved file must not carry permission to run.
    EXPECT_FALSE(QFileInfo(expected).isExecutable());
}

TEST_F(AppUpdateInstallerServiceTest, ProgressRisesToOneBeforeVerifyingAndNeverAboveIt) {
    EXPECT_EQ(install(publish(5 << 20, {.size = 5 << 20})), "");
    ASSERT_GE(states.size(), 4);
    // The first state is reported before any byte has arrived. Its file path is taken from the
    // state itself and so is not checked here.
    EXPECT_EQ(states[0], (AppUpdateInstallState{Phase::downloading, 0.0, 0, 5 << 20, states[0].filePath,
                                                 QStringLiteral("Downloading the update package...")}));
    double before = 0.0;
    qsizetype lastDownloading = -1;
    for (qsizetype i = 0; i < states.size(); ++i) {
        EXPECT_LE(states[i].progress, 1.0);
        // The upper limit of 1.0 holds for states of every phase, but the rising order is checked
        // within downloading only.
        if (states[i].phase != Phase::downloading) continue;
        EXPECT_GE(states[i].progress, before);
        before = states[i].progress;
        lastDownloading = i;
    }
    // An index above 0 means that at least one further report followed the opening one at 0.0.
    ASSERT_GT(lastDownloading, 0);
    EXPECT_EQ(states[lastDownloading].progress, 1.0);
    EXPECT_EQ(states[lastDownloading].receivedBytes, 5 << 20);
    // Verifying comes directly after the last download report, which must already show 5,242,880
    // of 5,242,880 bytes, and launching comes directly after that.
    EXPECT_EQ(states[lastDownloading + 1].phase, Phase::verifying);
    EXPECT_EQ(states[lastDownloading + 1].message, "Verifying the downloaded update package...");
    EXPECT_EQ(states[lastDownloading + 2].message, "Opening the file manager...");
}

// A published package that fails, and how.
struct FailureCase {
    const char* name;
    std::int64_t published;  // the manifest's size
    // What the server really sends; it differs from `published` in the cases about size.
    UpdatePackage served;
    // Applied to the status after publishing, so it can override the true digest, the address or
    // the install mode. Left empty, the status is used as published.
    std::function<void(AppUpdateStatus&)> change = {};
    // An empty message marks the case in which the file manager fails: its sentence ends with a
    // path that is not known in advance.
    std::string message;
    // True for failures that come after verification, where the package is good and the user may
    // still need it. A package that fails its checks is removed.
    bool fileKept = false;
    // False when the status is rejected up front, before the update folder is even created.
    bool diskTouched = true;
};

// Joins the fixture with the case table, so each case runs with its own backend, temporary folder
// and recorded states.
class AppUpdateInstallFailureTest : public AppUpdateInstallerServiceTest,
                                    public ::testing::WithParamInterface<FailureCase> {};

// The cases follow the run: statuses that are rejected at once, then wrong sizes, wrong contents,
// a failed request and launches that do not work. Several replace the digest to pin down which
// check speaks first. With one byte less, 1,048,575 of 1,048,576, the size is reported although
// the digest of the full package cannot match either.
const FailureCase kFailures[] = {
    {"size 0 fails before the disk", 0, {.size = 10}, {}, "This update still requires the browser download fallback.",
     false, false},
    {"a zip package is not installed", 10, {.size = 10}, [](AppUpdateStatus& s) { s.installMode = "zip"; },
     "This update still requires the browser download fallback.", false, false},
    {"an http download elsewhere is refused", 10, {.size = 10},
     [](AppUpdateStatus& s) { s.downloadUrl = "http://downloads.quennet.test/sk.deb"; },
     "This update still requires the browser download fallback.", false, false},
    {"one byte more stops the download", 1 << 20, {.size = (1 << 20) + 1}, {},
     "The downloaded file size did not match the published update metadata."},
    {"far more stops at once", 1 << 20, {.size = 64 << 20}, {},
     "The downloaded file size did not match the published update metadata."},
    {"one byte less", 1 << 20, {.size = (1 << 20) - 1}, [](AppUpdateStatus& s) { s.sha256 = BackendUpdates::packageSha256(1 << 20); },
     "The downloaded file size did not match the published update metadata."},
    {"an empty package", 1 << 20, {.size = 0}, {}, "The downloaded update package was empty."},
    {"a damaged byte", 1 << 20, {.size = 1 << 20, .damagedAt = 4711},
     [](AppUpdateStatus& s) { s.sha256 = BackendUpdates::packageSha256(1 << 20); },
     "The downloaded update did not pass SHA-256 verification."},
    {"a wrong digest", 1000, {.size = 1000}, [](AppUpdateStatus& s) { s.sha256 = QString(64, u'0'); },
     "The downloaded update did not pass SHA-256 verification."},
    {"a missing package", 1000, {.size = 1000},
     [](AppUpdateStatus& s) { s.downloadUrl = s.downloadUrl->replace("sheetkeeper.deb", "gone.deb"); },
     "Update download failed with status 404."},
    {"a file manager that does not answer", 1000, {.size = 1000}, {},
     "", true},
    {"a Windows installer is never started here", 1000, {.size = 1000},
     [](AppUpdateStatus& s) { s.installMode = kWindowsInstallerLaunchMode; },
     "Unable to open the Windows installer. Check whether Windows blocked the file and try again.", true},
    {"an Android package is never handed over here", 1000, {.size = 1000},
     [](AppUpdateStatus& s) { s.installMode = kAndroidSystemInstallerMode; },
     "Unable to open the Android package installer.", true},
};

TEST_P(AppUpdateInstallFailureTest, TheRunFailsWithItsSentence) {
    const FailureCase& row = GetParam();
    // The order is fixed: `change` edits what `publish` filled in, for instance by replacing part
    // of the download address.
    AppUpdateStatus status = publish(row.published, row.served);
    if (row.change) row.change(status);
    if (row.message.empty()) fileManagerAnswers = false;
    const std::string failure = install(status);
    // Only the beginning is compared, because the sentence goes on with the place where the file
    // was saved.
    if (row.message.empty()) {
        EXPECT_TRUE(QString::fromStdString(failure).startsWith(
            "The update package was verified but could not be shown in your file manager. It is saved at "));
    } else {
        EXPECT_EQ(failure, row.message);
    }
    EXPECT_EQ(leftFiles().size(), row.fileKept ? 1 : 0) << leftFiles().join(", ").toStdString();
    EXPECT_EQ(QDir(updatesFolder()).exists(), row.diskTouched);
    // Even when the server sends 64 MiB for a published 1 MiB, no state may report more bytes than
    // were published.
    for (const AppUpdateInstallState& state : states) EXPECT_LE(state.receivedBytes, std::max<std::int64_t>(row.published, 0));
    EXPECT_FALSE(phases().contains(Phase::awaitingSystemInstall));
}

// GoogleTest requires unique names made of letters, digits and underscores, so the readable case
// names go through a helper together with their index.
INSTANTIATE_TEST_SUITE_P(Packages, AppUpdateInstallFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& row) { return test::paramName(row.index, row.param.name); });

TEST_F(AppUpdateInstallerServiceTest, AnUpperCaseDigestWithBlanksIsAccepted) {
    AppUpdateStatus status = publish(1000, {.size = 1000});
    // The digest is compared without regard to case or surrounding white space, including the line
    // break at the end.
    status.sha256 = QStringLiteral("  ") + status.sha256->toUpper() + QStringLiteral(" \n");
    EXPECT_EQ(install(status), "");
    EXPECT_EQ(states.last().phase, Phase::awaitingSystemInstall);
}

TEST_F(AppUpdateInstallerServiceTest, AStalledChunkTimesOutAfter120SecondsAndKeepsThePartialFile) {
    // The server sends 1 MiB of the promised 4 MiB and then stops without finishing, which leaves
    // the installer waiting for its next chunk.
    const AppUpdateStatus status = publish(4 << 20, {.size = 4 << 20, .stopAfter = 1 << 20});
    std::optional<std::string> failure;
    // The coroutine lambda captures nothing and gets everything as parameters. Captures would
    // vanish with the temporary lambda at the end of this statement, while parameters live in the
    // coroutine's frame. The two references point to objects that outlast the run.
    [](AppUpdateInstallerService& running, AppUpdateStatus published, AppUpdateInstallProgress progress,
       std::optional<std::string>& into) -> QCoro::Task<> {
        try {
            co_await running.downloadAndInstall(std::move(published), std::move(progress));
            into = "";
        } catch (const AppUpdateInstallerException& error) {
            into = error.message().toStdString();
        }
    }(installer, status, recordState(), failure);
    // The bytes travel over a real connection, so this wait uses real time. The manual timers may
    // move only once the first 1 MiB has arrived, or the timeout would hit a different point of
    // the download.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !states.isEmpty() && states.last().receivedBytes == 1 << 20; }, 10000));
    // One millisecond short of the limit: 119,999 + 1 = 120,000 ms. Handling pending events gives
    // a timer that fired too early the chance to show itself before the check.
    timers.advanceMilliseconds(119'999);
    QCoreApplication::processEvents();
    EXPECT_FALSE(failure);
    timers.advanceMilliseconds(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failure.has_value(); }, 5000));
    EXPECT_EQ(*failure, "The update download timed out. Check the connection and try again.");
    // Unlike a package that fails its checks, a download that timed out leaves its partial file,
    // holding exactly the 1 MiB received.
    ASSERT_EQ(leftFiles().size(), 1);
    EXPECT_EQ(QFileInfo(*states.last().filePath).size(), 1 << 20);
}

struct FileNameCase {
    const char* published;
    // The install mode decides which fallback name is used when nothing usable is left of the
    // published one.
    QString mode;
    const char* resolved;
};

class AppUpdateFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

// Needs neither backend nor disk, since the name is worked out from the status alone.
TEST_P(AppUpdateFileNameTest, ThePublishedNameIsMadeSafe) {
    AppUpdateStatus status;
    status.downloadFileName = QString::fromUtf8(GetParam().published);
    status.installMode = GetParam().mode;
    EXPECT_EQ(AppUpdateInstallerService::resolveFileName(status), GetParam().resolved);
}

// A run of characters that are not allowed becomes one underscore, so " (" in the first case gives
// a single "_". Slashes are replaced too, which turns "a/../../b.deb" into one plain name,
// "a_.._.._b.deb". Names that are blank or begin with a dot give way to the fallback: ".apk" for
// Android, "_installer.exe" for Windows and ".bin" for the other modes here.
INSTANTIATE_TEST_SUITE_P(
    Names, AppUpdateFileNameTest,
    ::testing::Values(FileNameCase{"Setup 2.2 (x64).exe", kWindowsInstallerLaunchMode, "Setup_2.2_x64_.exe"},
                      FileNameCase{"..", kLinuxVerifiedPackageMode, "quennet_update.bin"},
                      FileNameCase{".", kWindowsInstallerLaunchMode, "quennet_update_installer.exe"},
                      FileNameCase{".hidden.deb", kLinuxVerifiedPackageMode, "quennet_update.bin"},
                      FileNameCase{"../../bin/sh", kLinuxVerifiedPackageMode, "quennet_update.bin"},
                      FileNameCase{"a/../../b.deb", kLinuxVerifiedPackageMode, "a_.._.._b.deb"},
                      FileNameCase{"   ", kAndroidSystemInstallerMode, "quennet_update.apk"},
                      FileNameCase{"   ", kWindowsInstallerLaunchMode, "quennet_update_installer.exe"},
                      FileNameCase{"", QStringLiteral("zip"), "quennet_update.bin"},
                      FileNameCase{" sheetkeeper_2.2.0_amd64.deb ", kLinuxVerifiedPackageMode,
                                   "sheetkeeper_2.2.0_amd64.deb"}),
    [](const auto& row) { return test::paramName(row.index, row.param.published); });

// The message is chosen by the platform's name, not by the install mode that selects the fallback
// file name.
TEST(AppUpdateLaunchMessageTest, EachPlatformHasItsMessage) {
    EXPECT_EQ(AppUpdateInstallerService::launchMessage("linux"), "Opening the file manager...");
    EXPECT_EQ(AppUpdateInstallerService::launchMessage("windows"), "Opening the Windows installer...");
    EXPECT_EQ(AppUpdateInstallerService::launchMessage("android"), "Opening the Android package installer...");
}

}  // namespace
}  // namespace app_update_installer_service_test
}  // namespace sk
