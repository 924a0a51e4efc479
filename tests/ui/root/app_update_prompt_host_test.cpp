/*
 * Runs the update prompt from a given status, through its dialog, to a package download or the
 * browser. The fixture stands in for the outside: a test backend serves the package, a recording
 * desktop answers modal dialogs, manual timers drive the time-out, and lambdas record reads,
 * opened links and shown files. A test first gives desktop.answerModal an answer or a callback
 * that works the dialog, then calls watch and then settle. That order matters, because the check,
 * and with it the dialog, runs only while events are processed.
 */
#include "ui/root/app_update_prompt_host.h"

#include "state/notifications/app_notification_host_controller.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"
#include "test-backend/test_backend.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/root/app_update_dialog.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace sk {
namespace app_update_prompt_host_test {
namespace {

using Availability = AppUpdateAvailability;
using testbackend::BackendUpdates;
using testbackend::UpdatePackage;

class AppUpdatePromptHostTest : public ::testing::Test {
protected:
    // Uses EXPECT because GoogleTest's ASSERT macros cannot be used in a constructor. The window
    // is shown last, when the host already has its child and its size, and it owns the host as its
    // parent.
    AppUpdatePromptHostTest() {
        EXPECT_TRUE(backend.start());
        window.resize(900, 640);
        host = new AppUpdatePromptHost(&window);
        host->setChild(new QWidget);
        host->resize(window.size());
        window.show();
    }

    // A status of `availability` for 2.2.0, installable in the app as a Linux package of
    // `package` unless `installable` is false (then a plain download, or none without `address`).
    AppUpdateStatus statusOf(Availability availability, UpdatePackage package = {.size = 2 << 20},
                             bool installable = true, bool address = true) {
        // Brings the current version 2.1.0+212; the lines below replace what an offered update
        // needs and clear the message.
        AppUpdateStatus status = AppUpdateStatus::unavailableStatus(QStringLiteral("2.1.0+212"), {});
        status.message.reset();
        status.latestVersion = QStringLiteral("2.2.0+230");
        status.minimumSupportedVersion = QStringLiteral("2.2.0");
        status.platform = QStringLiteral("linux");
        status.availability = availability;
        if (address) status.downloadUrl = backend.updates().addPackage(QStringLiteral("sk.deb"), package);
        // The digest and the size are both worked out from package.size, so they describe the full
        // package even when stopAfter makes the backend send less of it.
        if (installable) {
            status.sha256 = BackendUpdates::packageSha256(package.size);
            status.sizeBytes = package.size;
            status.installMode = kLinuxVerifiedPackageMode;
            status.releaseNotes = QStringLiteral("Records export faster, and class lists sort by surname.");
        } else {
            // With this mode and an address the prompt offers a download in the browser; without
            // an address it can only be closed.
            status.installMode = QStringLiteral("zip");
        }
        return status;
    }

    // The status is captured by value because it is read later, in settle(), when the argument is
    // gone. `reads` counts the calls, so a test can tell whether and how often the check ran.
    void watch(std::optional<AppUpdateStatus> status) {
        host->watch({.readStatus = [this, status]() -> QCoro::Task<std::optional<AppUpdateStatus>> {
                         ++reads;
                         co_return status;
                     },
                     .installController = &controller,
                     .notifications = AppNotificationService(banner),
                     .openUrl =
                         [this](const QUrl& address) {
                             // The answer is the test's choice, so a browser that fails to open
                             // can be played.
                             opened.append(address);
                             return browserOpens;
                         },
                     .desktop = &desktop});
    }
    // Lets the first frame pass and the check run.
    void settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // Counts only the recorded calls named runModal, so other requests to the desktop are not
    // taken for dialogs.
    int dialogsShown() const {
        return int(std::count_if(desktop.asked().begin(), desktop.asked().end(),
                                 [](const auto& asked) { return asked.call == "runModal"; }));
    }
    // A dynamic_cast to a reference throws std::bad_cast for another type, so a wrong dialog fails
    // the test instead of being read as an update dialog.
    static AppUpdateDialog& asUpdateDialog(QDialog& dialog) { return dynamic_cast<AppUpdateDialog&>(dialog); }
    // What the prompt of `status` shows; it is closed by its dismiss button.
    struct ShownDialog {
        QStringList lines;
        QString dismiss;
        QString primary;
    };
    // The texts are copied while the dialog exists, before the click that closes it. The callback
    // runs inside settle(), so its reference to `shown` is still valid; if no dialog comes up, the
    // three fields stay empty.
    ShownDialog showDialogOf(const AppUpdateStatus& status) {
        ShownDialog shown;
        desktop.answerModal([&](QDialog& dialog) {
            AppUpdateDialog& update = asUpdateDialog(dialog);
            shown = {update.shownLines(), update.dismissButton()->text(), update.primaryButton()->text()};
            update.dismissButton()->click();
            return dialog.result();
        });
        watch(status);
        settle();
        return shown;
    }
    // Gives no value when no banner is active, which keeps that case apart from a banner with an
    // empty message.
    std::optional<QString> bannerMessage() const {
        if (!banner.state().active) return std::nullopt;
        return banner.state().active->request.message;
    }

    // The order of the members matters. The installer uses the clock and the timers, the
    // controller uses the installer, and the banner uses the timers. The window comes after them
    // all, so it and the host it owns are destroyed before the objects that the host's callbacks
    // use.
    test::TempDir temp;
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    testbackend::TestBackend backend;
    QStringList shownInFileManager;
    AppUpdateInstallerService installer{
        clock, timers,
        AppUpdateInstallerOperations{
            .temporaryDirectory = [this]() -> std::optional<QString> { return QString::fromStdString(temp.path().string()); },
            .showInFileManager = [this](QString path) -> QCoro::Task<bool> {
                shownInFileManager.append(path);
                co_return true;
            }}};
    AppUpdateInstallController controller{installer};
    AppNotificationHostController banner{timers};
    test::RecordingDesktop desktop;
    QList<QUrl> opened;
    bool browserOpens = true;
    int reads = 0;
    QWidget window;
    // Owned by the window, unless a test points it at a host of its own.
    AppUpdatePromptHost* host;
};

struct ShownCase {
    Availability availability;
    bool shown;
};

class AppUpdatePromptShownTest : public AppUpdatePromptHostTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(AppUpdatePromptShownTest, OnlyANewerReleaseIsOfferedAndOnlyOnce) {
    if (GetParam().shown) desktop.answerModal(QDialog::Rejected);
    watch(statusOf(GetParam().availability));
    // Watching again before the first frame must not lead to a second check: `reads` is still 0
    // here, and 1 after settle().
    watch(statusOf(GetParam().availability));
    EXPECT_EQ(reads, 0);
    settle();
    EXPECT_TRUE(host->hasChecked());
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(dialogsShown(), GetParam().shown ? 1 : 0);
    EXPECT_FALSE(host->showsDialog());
}

// Required and optional updates both bring up the prompt. The other two statuses are read as well
// but show no dialog.
INSTANTIATE_TEST_SUITE_P(Availabilities, AppUpdatePromptShownTest,
                         ::testing::Values(ShownCase{Availability::optional, true}, ShownCase{Availability::required, true},
                                           ShownCase{Availability::unavailable, false},
                                           ShownCase{Availability::upToDate, false}));

TEST_F(AppUpdatePromptHostTest, NoStatusShowsNothing) {
    watch(std::nullopt);
    settle();
    EXPECT_EQ(dialogsShown(), 0);
}

// With no address there is nothing to fetch, so the primary button only closes. The size and the
// release notes are set for installable statuses alone, so they are missing from the lines.
TEST_F(AppUpdatePromptHostTest, AnOptionalUpdateWithoutAnAddressOffersOnlyLaterAndClose) {
    const ShownDialog shown = showDialogOf(statusOf(Availability::optional, {}, false, false));
    EXPECT_EQ(shown.lines, (QStringList{"Update Available", "A newer stable release is available for linux.",
                                        "Current: 2.1.0+212", "Latest: 2.2.0+230"}));
    EXPECT_EQ(shown.dismiss, "Later");
    EXPECT_EQ(shown.primary, "Close");
}

TEST_F(AppUpdatePromptHostTest, ARequiredInstallableUpdateInMalayKeepsTheEnglishOnlyLines) {
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    // One byte short of a megabyte, so the size line is still in kilobytes.
    const ShownDialog shown = showDialogOf(statusOf(Availability::required, {.size = 1048575}));
    // `shown` holds copies taken while the dialog was open, so changing the language here does not
    // alter them.
    texts.use(AppLocale::english);
    EXPECT_EQ(shown.lines, (QStringList{
                         "Kemas Kini Diperlukan",
                         "Versi ini berada di belakang keluaran minimum yang disokong untuk linux.",
                         "You can continue anyway for now, but newer hosted services may stop working until this device "
                         "reaches at least 2.2.0.",
                         "Linux will download the update package, verify it, then show it in your file manager.",
                         "Semasa: 2.1.0+212", "Terbaru: 2.2.0+230", "Package size: 1024.0 KB",
                         "Records export faster, and class lists sort by surname."}));
    EXPECT_EQ(shown.dismiss, "Teruskan juga");
    EXPECT_EQ(shown.primary, "Download and Install");
}

// The unit is chosen from the byte count before rounding. 1048575 is below 1048576 and so stays in
// kilobytes: 1048575 / 1024 is about 1023.999, which rounds to 1024.0 KB and not to 1.0 MB. One
// byte more gives 1.0 MB.
TEST(AppUpdatePackageSizeTextTest, SizesReadInBytesKilobytesOrMegabytes) {
    EXPECT_EQ(appUpdatePackageSizeText(1023), "1023 B");
    EXPECT_EQ(appUpdatePackageSizeText(1024), "1.0 KB");
    EXPECT_EQ(appUpdatePackageSizeText(1048575), "1024.0 KB");
    EXPECT_EQ(appUpdatePackageSizeText(1048576), "1.0 MB");
    EXPECT_EQ(appUpdatePackageSizeText(200 << 20), "200.0 MB");
}

struct EscapeCase {
    Availability availability;
    bool closes;
};

class AppUpdatePromptEscapeTest : public AppUpdatePromptHostTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(AppUpdatePromptEscapeTest, EscapeClosesAnOptionalPromptOnlyAndTheDismissButtonCloses) {
    bool visibleAfterEscape = true;
    desktop.answerModal([&](QDialog& dialog) {
        // The callback shows the dialog itself, since the isVisible() checks below mean something
        // only once it is up.
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        visibleAfterEscape = dialog.isVisible();
        // A required prompt is still open after Escape and is closed here by its button, so both
        // cases reach the check below with a hidden dialog.
        if (visibleAfterEscape) {
            // The dismiss button from the keyboard: Tab reaches it, Space presses it.
            QPushButton* dismiss = asUpdateDialog(dialog).dismissButton();
            EXPECT_TRUE(dismiss->focusPolicy() & Qt::TabFocus);
            QTest::keyClick(dismiss, Qt::Key_Space);
        }
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });
    watch(statusOf(GetParam().availability));
    settle();
    EXPECT_EQ(!visibleAfterEscape, GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(Availabilities, AppUpdatePromptEscapeTest,
                         ::testing::Values(EscapeCase{Availability::optional, true},
                                           EscapeCase{Availability::required, false}));

TEST_F(AppUpdatePromptHostTest, EnterInstallsShowsTheVerifiedPackageAndCloses) {
    bool closed = false;
    desktop.answerModal([&](QDialog& dialog) {
        dialog.show();
        // The key goes to the dialog, and a QDialog answers Return by clicking its default button.
        // An auto-default button becomes the default when it gets the focus.
        asUpdateDialog(dialog).primaryButton()->setFocus();
        QTest::keyClick(&dialog, Qt::Key_Return);
        // The download from the backend takes real time, so this wait handles events for up to 10
        // seconds and does not use the manual timers.
        closed = QTest::qWaitFor([&] { return !dialog.isVisible(); }, 10000);
        return dialog.result();
    });
    watch(statusOf(Availability::optional));
    settle();
    EXPECT_TRUE(closed);
    EXPECT_EQ(controller.state().phase, AppUpdateInstallPhase::awaitingSystemInstall);
    ASSERT_EQ(shownInFileManager.size(), 1);
    // The file shown to the user must be the one the controller reports, not just any file in the
    // folder.
    EXPECT_EQ(shownInFileManager[0], controller.state().filePath);
}

TEST_F(AppUpdatePromptHostTest, TheInstallShowsItsProgressAndAFailureKeepsTheDialogOpen) {
    bool disabledWhileRunning = false;
    int shownProgress = -1;
    QString failedLine;
    bool enabledAfterFailure = false;
    desktop.answerModal([&](QDialog& dialog) {
        AppUpdateDialog& update = asUpdateDialog(dialog);
        dialog.show();
        update.primaryButton()->click();
        // The backend stops after 1048576 of 2097152 bytes, so the state stands still at this
        // point and the buttons and the bar can be read without a race.
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.state().receivedBytes == 1 << 20; }, 10000));
        disabledWhileRunning = !update.primaryButton()->isEnabled() && !update.dismissButton()->isEnabled();
        // -1 marks a bar that is not visible, so a hidden bar cannot pass for one that shows
        // progress.
        shownProgress = update.progressBar()->isVisible() ? update.progressBar()->value() : -1;
        // The time-out hangs on the manual timers, so this makes it due without waiting two
        // minutes. The failure itself arrives through the event loop, hence the wait that follows.
        timers.advanceMilliseconds(120'000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.state().phase == AppUpdateInstallPhase::failed; }, 5000));
        // Lets the dialog take in the failed phase before its lines are read.
        QApplication::processEvents();
        failedLine = update.shownLines().last();
        enabledAfterFailure = update.primaryButton()->isEnabled() && dialog.isVisible();
        // The dialog is still open and has no result of its own yet, so the callback gives one to
        // end the prompt.
        return int(QDialog::Rejected);
    });
    watch(statusOf(Availability::optional, {.size = 2 << 20, .stopAfter = 1 << 20}));
    settle();
    EXPECT_TRUE(disabledWhileRunning);
    // Half of the package gives 500, so the bar counts in thousandths.
    EXPECT_EQ(shownProgress, 500);
    // The sentence rules read the time-out as the network's trouble.
    EXPECT_EQ(failedLine, "Network unavailable. Check your connection and try again.");
    EXPECT_TRUE(enabledAfterFailure);
    // The failure is told twice, in the dialog's last line and in a banner that stays when the
    // dialog is gone.
    EXPECT_EQ(bannerMessage(), "Network unavailable. Check your connection and try again.");
    // A package that did not arrive whole must not be shown in the file manager.
    EXPECT_TRUE(shownInFileManager.isEmpty());
}

struct BrowserCase {
    bool browserOpens;
    std::optional<QString> banner;
};

class AppUpdatePromptBrowserTest : public AppUpdatePromptHostTest, public ::testing::WithParamInterface<BrowserCase> {};

TEST_P(AppUpdatePromptBrowserTest, APlainDownloadOpensTheBrowserAndCloses) {
    // Set before the prompt runs, because the openUrl callback reads the member when the button is
    // clicked.
    browserOpens = GetParam().browserOpens;
    QString primary;
    desktop.answerModal([&](QDialog& dialog) {
        dialog.show();
        primary = asUpdateDialog(dialog).primaryButton()->text();
        asUpdateDialog(dialog).primaryButton()->click();
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });
    const AppUpdateStatus status = statusOf(Availability::optional, {}, false);
    watch(status);
    settle();
    EXPECT_EQ(primary, "Download Update");
    EXPECT_EQ(opened, QList<QUrl>{QUrl(*status.downloadUrl)});
    EXPECT_EQ(bannerMessage(), GetParam().banner);
}

// In both cases the link is asked for once and the dialog closes. A browser that does not open is
// reported by the banner alone.
INSTANTIATE_TEST_SUITE_P(Browsers, AppUpdatePromptBrowserTest,
                         ::testing::Values(BrowserCase{true, std::nullopt},
                                           BrowserCase{false, QStringLiteral("Unable to open the update download link.")}));

// The four pictures of the prompt in one look: optional, required, installing and failed.
class AppUpdatePromptLookTest : public AppUpdatePromptHostTest, public ::testing::WithParamInterface<test::Look> {};

TEST_P(AppUpdatePromptLookTest, LooksAsDesigned) {
    const test::Look look = GetParam();
    // The theme and the texts are installed before watch, so the dialogs are made with both in
    // place.
    const test::InstalledTheme theme(look.dark);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    const auto shoot = [&](QDialog& dialog, const char* name) {
        // Lets pending layout and state changes reach the dialog before it is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), QStringLiteral("app_update_prompt_") + name,
                                                 look.dark, look.malay))
            << name << ' ' << test::lookName(look);
    };
    // The optional prompt first, while the controller has run nothing yet.
    desktop.answerModal([&](QDialog& dialog) {
        dialog.show();
        shoot(dialog, "optional");
        return int(QDialog::Rejected);
    });
    watch(statusOf(Availability::optional, {}, false));
    settle();

    // A host checks only once, so the required prompt needs a host of its own. watch() goes
    // through `host`, which is why the pointer is moved; the first host stays with the window.
    AppUpdatePromptHost second(&window);
    host = &second;
    desktop.answerModal([&](QDialog& dialog) {
        dialog.show();
        shoot(dialog, "required");
        asUpdateDialog(dialog).primaryButton()->click();
        // The backend stops halfway, so the bar holds still while the picture is taken.
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.state().receivedBytes == 1 << 20; }, 10000));
        // The busy bar's stripes move on the wall clock: the picture is taken at a determinate share.
        shoot(dialog, "installing");
        timers.advanceMilliseconds(120'000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.state().phase == AppUpdateInstallPhase::failed; }, 5000));
        shoot(dialog, "failed");
        return int(QDialog::Rejected);
    });
    watch(statusOf(Availability::required, {.size = 2 << 20, .stopAfter = 1 << 20}));
    settle();
}

INSTANTIATE_TEST_SUITE_P(Looks, AppUpdatePromptLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace app_update_prompt_host_test
}  // namespace sk
