/*
 * Publishes update manifests on a test backend, shows the update card over the fixture's provider
 * container, and checks the card's text, buttons, notifications and manifest request counts. The
 * manifest has to be set before makeCard, because making the card already starts the first load
 * without a press. statusShown then waits for that load, and checkDone waits for a check started
 * by hand. A parameterized table covers the status texts, while the single tests cover repeated
 * presses, a failed and a retried install, a provider that throws, and which links reach the
 * browser.
 */
#include "features/settings/app_info_fixture.h"
#include "state/update/app_update_install_controller.h"
#include "support/log_capture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace update_section_test {
namespace {

// Holds the card and its sources for one test. The sources are read from the container at the time
// of makeCard, so a test that swaps the container has to do so first.
class UpdateSectionTest : public test::AppInfoFixture {
protected:
    UpdateSection& makeCard() {
        sources = std::make_unique<AppUpdateSources>(*container);
        card = std::make_unique<UpdateSection>(QStringLiteral("2.1.0+212"), *sources, notificationService(), desktop);
        return show(card, {640, 520});
    }
    // Waits for both ends of a check: the sources may stop checking before the card has enabled
    // its button again. A false result means the wait ran out, so callers assert on it.
    bool checkDone() {
        return soon([&] { return !sources->checking() && card->checkButton()->isEnabled(); });
    }
    // Lists the texts of the shown buttons, download before link. isVisibleTo asks about
    // visibility relative to the card, so a button the card has hidden is left out, and an empty
    // list means that no action is offered.
    QStringList buttonTexts() const {
        QStringList texts;
        for (const QPushButton* button : {card->downloadButton(), card->linkButton()})
            if (button->isVisibleTo(card.get())) texts << button->text();
        return texts;
    }

    // Declared before the card because members are destroyed in reverse order: the card, which was
    // given a reference to the sources, goes first.
    std::unique_ptr<AppUpdateSources> sources;
    std::unique_ptr<UpdateSection> card;
};

// One row of the status table. The manifest callback takes the base fixture because the test class
// that runs it is declared further down and itself needs this type as its parameter.
struct StatusCase {
    const char* name;
    std::function<void(test::AppInfoFixture&)> manifest;
    QStringList lines;
    QStringList buttons;
    const char* checkMessage;
};

// GoogleTest finds this by argument lookup and prints the row's name in failure output, where it
// would otherwise dump the raw bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

class UpdateStatusTest : public UpdateSectionTest, public ::testing::WithParamInterface<StatusCase> {
public:
    // Public and static so that the table's lambdas, which stand outside the class, can call it.
    // The downcast is valid only because the test body passes itself as the fixture. A null
    // address leaves the choice to publish.
    static void publishOn(test::AppInfoFixture& fixture, const QString& latest, const QString& minimum, std::int64_t size,
                          bool withDigest = true, std::optional<QString> address = std::nullopt) {
        static_cast<UpdateStatusTest&>(fixture).publish(latest, minimum, size, withDigest, std::move(address));
    }
    // Answers the manifest request with status 503 and an error text. The Unavailable row expects
    // that text both in the panel and in the notification.
    static void failOn(test::AppInfoFixture& fixture) {
        static_cast<UpdateStatusTest&>(fixture).backend.updates().setManifest({{"error", "Maintenance tonight."}}, 503);
    }
};

TEST_P(UpdateStatusTest, ThePanelAndTheCheckSayWhatTheManifestGives) {
    const StatusCase& c = GetParam();
    // Has to run before makeCard, or the first load would not see this row's manifest.
    c.manifest(*this);
    makeCard();
    ASSERT_TRUE(statusShown(*card));
    EXPECT_EQ(card->shownPanelLines(), c.lines);
    EXPECT_EQ(buttonTexts(), c.buttons);
    // Relies on the version label being the last QLabel that findChildren returns; a label added
    // after it in the card would break this line.
    EXPECT_EQ(card->findChildren<QLabel*>().last()->text(), "Current: 2.1.0+212");
    card->checkButton()->click();
    ASSERT_TRUE(checkDone());
    EXPECT_EQ(shownMessage(AppNotificationType::info), QString::fromUtf8(c.checkMessage));
    // One request comes from the first load and one from the press, in the failing row too.
    EXPECT_EQ(manifestRequests(), 2);
}

// Release notes expected as the last panel line in every row except Unavailable, where no manifest
// was read.
const QString kNotes = QStringLiteral("Class lists sort by surname.");
// Expected only in the two rows that offer an install from inside the app.
const QString kLinuxNote =
    QStringLiteral("Linux will download the update package, verify it, then show it in your file manager.");

// The rows compare the installed 2.1.0 with the latest and the minimum version: latest 1.0.0 is up
// to date, latest 9.0.0 with minimum 1.0.0 is optional, and minimum 9.0.0 makes it required. A
// size of 0 gives a manifest without a download address. Sizes are shown in units of 1024, so 1536
// reads 1.5 KB and 2 << 20, or 2097152, reads 2.0 MB. The row names become test name suffixes, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Statuses, UpdateStatusTest,
    ::testing::Values(
        StatusCase{"UpToDate", [](auto& f) { UpdateStatusTest::publishOn(f, "1.0.0", "1.0.0", 0); },
                   {"You are up to date", "This device is up to date.", "Latest published: 1.0.0", kNotes},
                   {},
                   "You are already on the latest published version."},
        StatusCase{"OptionalInApp", [](auto& f) { UpdateStatusTest::publishOn(f, "9.0.0", "1.0.0", 1536); },
                   {"Update available",
                    "Version 9.0.0 can be downloaded, verified, and handed to the linux installer from inside the app.",
                    "Latest published: 9.0.0", "Package size: 1.5 KB", kLinuxNote, kNotes},
                   {"Download and Install", "Open Download Link"},
                   "Update available. Version 9.0.0 is ready to download and install."},
        StatusCase{"OptionalWithoutAddress", [](auto& f) { UpdateStatusTest::publishOn(f, "9.0.0", "1.0.0", 0); },
                   {"Update available",
                    "An update is published, but a download URL is not configured for this platform yet.",
                    "Latest published: 9.0.0", kNotes},
                   {},
                   "Update available. Version 9.0.0 is ready to download."},
        StatusCase{"OptionalWithoutDigest",
                   [](auto& f) {
                       // Without a digest there is nothing to verify a package against, so the row
                       // expects a plain link button and no package size line, although a size is
                       // published.
                       UpdateStatusTest::publishOn(f, "9.0.0", "1.0.0", 1536, false,
                                                   QStringLiteral("https://downloads.example.test/sheetkeeper.deb"));
                   },
                   {"Update available", "Version 9.0.0 is available for linux.", "Latest published: 9.0.0", kNotes},
                   {"Download Update"},
                   "Update available. Version 9.0.0 is ready to download."},
        StatusCase{"RequiredInApp", [](auto& f) { UpdateStatusTest::publishOn(f, "9.0.0", "9.0.0", 2 << 20); },
                   {"Update required", "This version is behind the minimum supported release for linux.",
                    "Latest published: 9.0.0", "Package size: 2.0 MB", kLinuxNote, kNotes},
                   {"Download and Install", "Open Download Link"},
                   "Update required. Version 9.0.0 is ready to download and install."},
        StatusCase{"RequiredWithoutAddress", [](auto& f) { UpdateStatusTest::publishOn(f, "9.0.0", "9.0.0", 0); },
                   {"Update required",
                    "An update is published, but a download URL is not configured for this platform yet.",
                    "Latest published: 9.0.0", kNotes},
                   {},
                   "Update required. Version 9.0.0 is available."},
        StatusCase{"Unavailable", [](auto& f) { UpdateStatusTest::failOn(f); },
                   {"Update service unavailable", "Maintenance tonight.", "Latest published: 2.1.0+212"},
                   {},
                   "Maintenance tonight."}),
    [](const auto& info) { return std::string(info.param.name); });

// The second press calls checkNow directly, since a click on the disabled button would do nothing
// and would not show that the card itself ignores a repeated call.
TEST_F(UpdateSectionTest, TwoQuickPressesMakeOneRequestAndLogTheCheck) {
    publish("9.0.0", "1.0.0", 0);
    test::LogCapture logs;
    makeCard();
    ASSERT_TRUE(statusShown(*card));
    ASSERT_EQ(manifestRequests(), 1);
    card->checkButton()->click();
    // Read straight after the click, with no wait, so the busy state has to be set within the
    // click itself.
    EXPECT_FALSE(card->checkButton()->isEnabled());
    EXPECT_EQ(card->checkButton()->text(), "Checking...");
    EXPECT_TRUE(card->loadingBar()->isVisible());
    card->checkNow();
    ASSERT_TRUE(checkDone());
    EXPECT_EQ(card->checkButton()->text(), "Check Now");
    EXPECT_EQ(manifestRequests(), 2);
    QStringList logged;
    // Keeps one component's records, as other parts may log too. A second accepted press would add
    // another "requested" line and break the exact list.
    for (const LogRecord& record : logs.records())
        if (record.component == "SettingsAppInfo") logged << record.message;
    EXPECT_EQ(logged, QStringList({"Manual update check requested", "Manual update check completed: optional"}));
}

TEST_F(UpdateSectionTest, ACheckDuringTheFirstLoadAwaitsItInsteadOfAskingAgain) {
    publish("1.0.0", "1.0.0", 0);
    makeCard();
    // No wait comes before this: the test needs the first load still running when the button is
    // pressed. The button keeps its idle text because nobody has asked for a check yet.
    ASSERT_TRUE(card->loadingBar()->isVisible());
    EXPECT_EQ(card->checkButton()->text(), "Check Now");
    card->checkButton()->click();
    ASSERT_TRUE(checkDone());
    EXPECT_EQ(manifestRequests(), 1);
    EXPECT_EQ(shownMessage(AppNotificationType::info), "You are already on the latest published version.");
}

// Runs the install twice against one manifest, first with a damaged package and then with a whole
// one, so it also shows that a failure leaves the card ready for another try.
TEST_F(UpdateSectionTest, AFailedInstallShowsItsTextAndARetryShowsTheVerifiedPackageInTheFileManager) {
    const std::int64_t size = 300 * 1024;
    publish("9.0.0", "1.0.0", size);
    backend.updates().addPackage(QStringLiteral("sheetkeeper.deb"), {.size = size, .damagedAt = 1000});
    makeCard();
    ASSERT_TRUE(statusShown(*card));
    card->downloadButton()->click();
    const AppUpdateInstallController& installs = sources->installs();
    ASSERT_TRUE(soon([&] { return installs.state().phase == AppUpdateInstallPhase::failed; }));
    // The controller's phase can change before the card has redrawn, so pending events are run
    // before the widgets are read.
    QApplication::processEvents();
    ASSERT_TRUE(installs.state().message.has_value());
    EXPECT_EQ(card->shownPanelLines().last(), *installs.state().message);
    EXPECT_FALSE(card->installBar()->isVisibleTo(card.get()));
    EXPECT_TRUE(card->downloadButton()->isEnabled());
    EXPECT_EQ(shownMessage(AppNotificationType::error), *installs.state().message);
    EXPECT_TRUE(shownInFileManager.isEmpty());
    // Clears the error notification, so the later wait for the info message does not depend on it
    // going away by itself.
    notifications().dismiss(notifications().state().active->id);

    // Same name and size as before, so the published manifest still fits and the retry needs no
    // new check.
    backend.updates().addPackage(QStringLiteral("sheetkeeper.deb"), {.size = size});
    card->downloadButton()->click();
    EXPECT_FALSE(card->downloadButton()->isEnabled());
    ASSERT_TRUE(soon([&] { return installs.state().phase == AppUpdateInstallPhase::awaitingSystemInstall; }));
    QApplication::processEvents();
    EXPECT_TRUE(card->downloadButton()->isEnabled());
    EXPECT_FALSE(card->installBar()->isVisibleTo(card.get()));
    ASSERT_EQ(shownInFileManager.size(), 1);
    QFile package(shownInFileManager[0]);
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    // Hashes the file on disk, not a reported result. Both sides are hex text compared byte by
    // byte.
    EXPECT_EQ(QCryptographicHash::hash(package.readAll(), QCryptographicHash::Sha256).toHex(),
              testbackend::BackendUpdates::packageSha256(size).toLatin1());
    EXPECT_FALSE(package.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
    EXPECT_TRUE(soon([&] {
        return shownMessage(AppNotificationType::info) == "The verified update package is shown in your file manager.";
    }));
    EXPECT_TRUE(desktop.openedUrls().isEmpty());
}

// A thrown error differs from the Unavailable row: there the status is a value shown in the panel,
// here there is no status, so the error text takes the panel's place.
TEST_F(UpdateSectionTest, ACheckThatEndsInAnErrorShowsItsTextAndTheCheckSaysSo) {
    container.reset();
    // Repeats the overrides with the fixture's own objects and replaces only the status provider.
    // It throws on every read, so the pressed check fails like the first load.
    container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock),
        appSettingsBoxProvider.overrideWith(settings), timerSourceProvider.overrideWith(timers),
        appUpdateInstallerServiceProvider.overrideWith(installer),
        appUpdateStatusProvider.overrideWith([](Ref&) -> AppUpdateStatus {
            throw std::runtime_error("The update manifest could not be read.");
        })});
    test::LogCapture logs;
    makeCard();
    ASSERT_TRUE(statusShown(*card));
    EXPECT_TRUE(card->errorText()->isVisible());
    EXPECT_FALSE(card->statusPanel()->isVisible());
    EXPECT_EQ(card->errorText()->text(), "The update manifest could not be read.");
    card->checkButton()->click();
    ASSERT_TRUE(checkDone());
    EXPECT_EQ(shownMessage(AppNotificationType::error), "Unable to check updates: The update manifest could not be read.");
    EXPECT_FALSE(logs.withPrefix("Manual update check failed").isEmpty());
}

TEST_F(UpdateSectionTest, OnlyAnHttpsDownloadLinkReachesTheBrowser) {
    publish("9.0.0", "1.0.0", 1536, false, QStringLiteral("https://downloads.example.test/sheetkeeper.deb"));
    makeCard();
    ASSERT_TRUE(statusShown(*card));
    // The desktop still records the address but reports failure, which is what brings up the
    // warning.
    desktop.answerOpenUrl(false);
    card->downloadButton()->click();
    EXPECT_EQ(desktop.openedUrls(), QStringList{"https://downloads.example.test/sheetkeeper.deb"});
    EXPECT_EQ(shownWarning(), "Unable to open the update download link.");

    // A download on this computer's own address is one the check lets through, but not the browser.
    publish("9.0.0", "1.0.0", 1536, false);
    card->checkButton()->click();
    ASSERT_TRUE(checkDone());
    // Makes sure the button is really offered, so that the unchanged count below means a refused
    // link and not a missing button.
    ASSERT_EQ(buttonTexts(), QStringList{"Download Update"});
    card->downloadButton()->click();
    EXPECT_EQ(desktop.openedUrls().size(), 1);
}

}  // namespace
}  // namespace update_section_test
}  // namespace sk
