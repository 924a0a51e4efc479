/*
 * Runs the update controller with an installer service, a test backend and a manual clock, and
 * checks the phases, byte counts and messages it publishes. published() registers a package with
 * the backend and describes it as an update, start() launches the run as a detached coroutine, and
 * the test then turns the event loop until `ended` is set. The service takes its timers from the
 * manual source, so a download held part way stays there until a test advances them.
 */
#include "state/update/app_update_install_controller.h"

#include "support/manual_timer_source.h"
#include "support/temp_dir.h"
#include "test-backend/test_backend.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace sk {
namespace app_update_install_controller_test {
namespace {

using Phase = AppUpdateInstallPhase;
using testbackend::BackendUpdates;
using testbackend::UpdatePackage;

class AppUpdateInstallControllerTest : public ::testing::Test {
protected:
    AppUpdateInstallControllerTest() { EXPECT_TRUE(backend.start()); }

    // The digest is made from the package's own size, while `size` is what the status declares;
    // the tests here pass the same number for both.
    AppUpdateStatus published(UpdatePackage package, std::int64_t size) {
        AppUpdateStatus status = AppUpdateStatus::unavailableStatus(QStringLiteral("2.1.0+212"), {});
        status.availability = AppUpdateAvailability::optional;
        status.message.reset();
        status.platform = QStringLiteral("linux");
        status.downloadUrl = backend.updates().addPackage(QStringLiteral("sk.deb"), package);
        status.sha256 = BackendUpdates::packageSha256(package.size);
        status.sizeBytes = size;
        status.installMode = kLinuxVerifiedPackageMode;
        return status;
    }

    // Starts a run; `ended` is set when it ends, `failure` to what it threw.
    void start(AppUpdateInstallController& running, AppUpdateStatus status) {
        // What is passed by value lives in the coroutine frame. Captures would vanish with the
        // temporary closure at the end of this statement, while the coroutine may still be
        // suspended.
        [](AppUpdateInstallController& c, AppUpdateStatus s, bool& done, std::optional<std::string>& thrown)
            -> QCoro::Task<> {
            try {
                co_await c.downloadAndInstall(std::move(s));
            } catch (const std::exception& error) {
                thrown = error.what();
            } catch (...) {
                // An exception of another type still sets `failure`, so that a test can tell it
                // from success.
                thrown = "";
            }
            done = true;
        }(running, std::move(status), ended, failure);
    }

    test::TempDir temp;
    // The order of these members matters: `timers` keeps a reference to `clock`, and `installer`
    // is built from both, so they are made in this order and destroyed in reverse.
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    testbackend::TestBackend backend;
    int shown = 0;
    // Stands in for the two platform steps: the temporary folder is the test's own, and showing
    // the package just counts the call and reports success.
    AppUpdateInstallerService installer{
        clock, timers,
        AppUpdateInstallerOperations{
            .temporaryDirectory = [this]() -> std::optional<QString> { return QString::fromStdString(temp.path().string()); },
            .showInFileManager = [this](QString) -> QCoro::Task<bool> {
                ++shown;
                co_return true;
            }}};
    bool ended = false;
    std::optional<std::string> failure;
};

TEST_F(AppUpdateInstallControllerTest, ARunPublishesEveryPhaseUntilThePackageIsShown) {
    AppUpdateInstallController controller(installer);
    QList<Phase> phases;
    QObject::connect(&controller, &AppUpdateInstallController::changed, [&] {
        // Changes that keep the phase, such as a growing byte count, are folded into one entry.
        if (phases.isEmpty() || phases.last() != controller.state().phase) phases.append(controller.state().phase);
    });
    start(controller, published({.size = 2 << 20}, 2 << 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(phases, (QList<Phase>{Phase::downloading, Phase::verifying, Phase::launchingInstaller,
                                    Phase::awaitingSystemInstall}));
    EXPECT_EQ(shown, 1);
}

TEST_F(AppUpdateInstallControllerTest, ASecondRequestWhileDownloadingChangesNothing) {
    AppUpdateInstallController controller(installer);
    // With stopAfter at half the size, the run pauses at 1048576 of 2097152 bytes and keeps
    // downloading until the timers move.
    const AppUpdateStatus status = published({.size = 2 << 20, .stopAfter = 1 << 20}, 2 << 20);
    start(controller, status);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.state().receivedBytes == 1 << 20; }, 10000));
    const AppUpdateInstallState during = controller.state();
    QSignalSpy changes(&controller, &AppUpdateInstallController::changed);
    bool secondEnded = false;
    [](AppUpdateInstallController& c, AppUpdateStatus s, bool& done) -> QCoro::Task<> {
        co_await c.downloadAndInstall(std::move(s));
        done = true;
    }(controller, status, secondEnded);
    // No turn of the event loop lies between the call and this check, so the second request has to
    // run to its end synchronously.
    EXPECT_TRUE(secondEnded);
    EXPECT_EQ(controller.state(), during);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(backend.routes().requestCount("updates.package"), 1);
    // Two minutes of manual time take the stalled download past its timeout, so the first
    // coroutine ends before the controller it refers to goes away.
    timers.advanceMilliseconds(120'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
}

TEST_F(AppUpdateInstallControllerTest, AFailedRunLeavesTheFailedStateWithTheSentenceAndThrowsAgain) {
    AppUpdateInstallController controller(installer);
    AppUpdateStatus status = published({.size = 1000}, 1000);
    // A digest of the right length that does not match the package, so the run gets through the
    // download and fails in verification.
    status.sha256 = QString(64, u'0');
    start(controller, status);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    EXPECT_EQ(failure, "The downloaded update did not pass SHA-256 verification.");
    EXPECT_EQ(controller.state().phase, Phase::failed);
    // The byte counts of the finished download survive the failure, while the progress reads 0.
    EXPECT_EQ(controller.state().progress, 0.0);
    EXPECT_EQ(controller.state().receivedBytes, 1000);
    EXPECT_EQ(controller.state().totalBytes, 1000);
    EXPECT_TRUE(controller.state().filePath);
    EXPECT_EQ(controller.state().message, "The downloaded update did not pass SHA-256 verification.");

    // A failed run may be tried again; it starts over from idle.
    QList<Phase> phases;
    QObject::connect(&controller, &AppUpdateInstallController::changed,
                     [&] { phases.append(controller.state().phase); });
    // Cleared by hand, since start() does not reset it; left true, the wait below would return at
    // once.
    ended = false;
    start(controller, published({.size = 1000}, 1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    ASSERT_FALSE(phases.isEmpty());
    EXPECT_EQ(phases.first(), Phase::idle);
    EXPECT_EQ(phases.last(), Phase::awaitingSystemInstall);
}

TEST_F(AppUpdateInstallControllerTest, AnUnexpectedFailureGivesTheFallbackSentence) {
    // No operation is set, so the run can neither get its folder nor show the package. What it
    // throws is checked just for being there, while the message in the state is fixed.
    AppUpdateInstallerService unusable(clock, timers, AppUpdateInstallerOperations{});
    AppUpdateInstallController controller(unusable);
    start(controller, published({.size = 1000}, 1000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_TRUE(failure);
    EXPECT_EQ(controller.state().phase, Phase::failed);
    EXPECT_EQ(controller.state().message, "Unable to prepare the update installer right now.");
}

TEST_F(AppUpdateInstallControllerTest, ReportsAfterTheControllerIsGoneAreDropped) {
    auto controller = std::make_unique<AppUpdateInstallController>(installer);
    start(*controller, published({.size = 2 << 20, .stopAfter = 1 << 20}, 2 << 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->state().receivedBytes == 1 << 20; }, 10000));
    // Destroyed while the coroutine is suspended in the download. The timeout then resumes the
    // run, whose reports must not reach the destroyed controller.
    controller.reset();
    timers.advanceMilliseconds(120'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    // The caller still learns of the error through the exception, though no controller is left to
    // show it.
    EXPECT_EQ(failure, "The update download timed out. Check the connection and try again.");
}

}  // namespace
}  // namespace app_update_install_controller_test
}  // namespace sk
