/*
 * Drives the whole problem report page, with its real controller, notification host and router,
 * over inputs that the fixture holds as plain members. A test sets the account and history, calls
 * `showPage()`, acts through the widgets and then reads what was sent, reloaded, notified or
 * shown. When an input changes while the page is open, `inputsChanged()` must be called to pass
 * the news on. Picking and decoding images finishes later, so those steps poll the event loop with
 * `waitUntil`. Screenshots are written only when an environment variable names a folder.
 */
#include "features/account/account_problem_report_screen.h"
#include "features/account/problem_report_attachment_tile.h"
#include "features/account/problem_report_form_card.h"
#include "features/account/problem_report_history_card.h"
#include "features/account/problem_report_overview_card.h"
#include "features/account/problem_report_parts.h"
#include "state/account/problem_report_controller.h"
#include "state/notifications/app_notification_host_controller.h"
#include "support/manual_clock.h"
#include "support/manual_timer_source.h"
#include "support/temp_dir.h"
#include "support/time_zone_guard.h"
#include "ui/router/app_router.h"
#include "ui/router/route_table.h"
#include "ui/texts/text_set_installer.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/theme_installer.h"
#include "ui/views/adaptive_info_panel.h"
#include "ui/widgets/platform/scripted_file_picker.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace problem_report_screen_test {
namespace {

// Encodes a small picture of one colour into real PNG or JPEG bytes, so the page's own decoding
// can turn them into a thumbnail. The buffer writes straight into `bytes`, which therefore has to
// outlive it.
QByteArray pictureBytes(const char* format, QColor colour) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Builds a history record from literals. `reportedAt` must be valid ISO 8601, because the parsed
// result is dereferenced unchecked. Each attachment gets an id made from its name, so "a.png" has
// the id "a.png-id".
ProblemReportRecord report(const char* id, ProblemReportStatus status, const char* reportedAt,
                           const char* description, QStringList attachments = {},
                           std::optional<QString> note = std::nullopt) {
    ProblemReportRecord made;
    made.id = QString::fromUtf8(id);
    made.status = status;
    made.reportedAt = *Timestamp::parseIso8601(QString::fromUtf8(reportedAt));
    made.description = QString::fromUtf8(description);
    for (const QString& name : attachments) made.attachments.append({name + QStringLiteral("-id"), name});
    made.closingNote = std::move(note);
    return made;
}

// A user id is all that separates this account from the default `AuthAccount{}`, which the tests
// use for being signed out.
AuthAccount teacher() {
    AuthAccount account;
    account.userId = QStringLiteral("teacher-1");
    return account;
}

// The page over inputs the test holds: a sign-in, a history, the picker answered ahead, and sends
// that succeed or fail as told.
class ProblemReportScreenTest : public ::testing::Test {
protected:
    // The theme is installed for the whole application, so a test that ends in the dark one would
    // otherwise pass it on to the next test.
    ~ProblemReportScreenTest() override { installAppTheme(AppTheme::light(AppThemeSettings{})); }

    // The closures read the fixture's members at the time of the call and hold no copies.
    // Assigning `account` or `history` is thus enough for the next read, but an open page learns
    // of it only through the callback stored by `follow`.
    ProblemReportInputs inputs() {
        return ProblemReportInputs{
            .account = [this] { return account; },
            .history = [this] { return history; },
            .reloadHistory = [this] { ++reloads; },
            .submit = [this](QList<ProblemReportAttachmentDraft> drafts,
                             QString description) -> QCoro::Task<ProblemReportRecord> {
                // The description and image count are recorded before the failure is raised, so a
                // failed attempt also appears in `sent`. As this is a coroutine, the exception is
                // kept in the task and reaches the controller when it awaits the result.
                sent.append(description);
                sentImages = drafts.size();
                if (sendFails)
                    throw std::runtime_error("Unable to upload one of the evidence images right now.");
                co_return ProblemReportRecord{};
            },
            .pickImages = evidenceImagePicker(picker),
            .openUrl =
                [this](const QUrl& address) {
                    opened.append(address);
                    return true;
                },
            .follow = [this](std::function<void()> onChange) -> std::shared_ptr<void> {
                // One callback is kept, that of the latest page to subscribe. The returned handle
                // is null, so nothing clears `changed` when a page goes away; `inputsChanged()` is
                // meant for use while the page from the last `showPage()` exists.
                changed = std::move(onChange);
                return nullptr;
            },
            .malayTexts = [this] { return texts.current() == AppLocale::bahasaMelayu; },
        };
    }
    // Replaces the page, so a reference returned by an earlier call is no longer valid. The old
    // page is destroyed first, which keeps two pages from being alive over the same inputs and
    // router.
    AccountProblemReportScreen& showPage(QSize size = {900, 1500}) {
        page.reset();
        page = std::make_unique<AccountProblemReportScreen>(
            std::make_unique<ProblemReportController>(inputs(), AppNotificationService(host)), router);
        page->resize(size);
        page->show();
        // Focus and key presses need an active window, and the event turn after it lets layout and
        // visibility settle before a test looks at the page.
        QApplication::setActiveWindow(page.get());
        QApplication::processEvents();
        return *page;
    }
    void inputsChanged() {
        if (changed) changed();
        QApplication::processEvents();
    }
    // Turns of the event loop until `done` holds (pictures decode in another thread).
    template <class Done>
    static bool waitUntil(Done done) {
        // The condition is tested before each turn, so one that already holds costs no waiting.
        // After 500 turns the loop gives up, and the final call reports whether the condition came
        // true, so a stuck test fails instead of hanging.
        for (int turn = 0; turn < 500 && !done(); ++turn)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return done();
    }
    // Does nothing unless `SK_ROAD_SHOTS` names a folder, so ordinary runs write no files. The
    // pictures are for looking at and are not compared with anything.
    void shoot(const char* name) {
        const QString folder = qEnvironmentVariable("SK_ROAD_SHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        QApplication::processEvents();
        page->grab().save(QStringLiteral("%1/%2.png").arg(folder, QString::fromLatin1(name)));
    }
    std::optional<AppNotificationRequest> shown() const {
        if (!host.state().active) return std::nullopt;
        return host.state().active->request;
    }

    // Report dates are shown in local time, so the zone is fixed to keep expected texts such as
    // "Mon, Jun 3" the same on every machine.
    test::TimeZoneGuard zone{"UTC"};
    test::ManualClock clock;
    test::ManualTimerSource timers{clock};
    AppNotificationHostController host{timers};
    TextSetInstaller texts;
    test::ScriptedFilePicker picker;
    AppRouter router{appRouteTable(), [](const RouteFailure&) {}};
    AsyncValue<AuthAccount> account = AsyncValue<AuthAccount>::data(AuthAccount{});
    AsyncValue<QList<ProblemReportRecord>> history = AsyncValue<QList<ProblemReportRecord>>::data({});
    std::function<void()> changed;
    int reloads = 0;
    QStringList sent;
    qsizetype sentImages = 0;
    bool sendFails = false;
    QList<QUrl> opened;
    // Declared last so that it is destroyed first, while the host, router, picker and texts that
    // the page and its controller use still exist.
    std::unique_ptr<AccountProblemReportScreen> page;
};

TEST_F(ProblemReportScreenTest, SignedOutShowsTheSignInPanelThreeBulletsNoAccountChipAndAnEmptyHistory) {
    AccountProblemReportScreen& shownPage = showPage();
    EXPECT_TRUE(shownPage.form()->signedOutPart()->isVisible());
    EXPECT_FALSE(shownPage.form()->signedInPart()->isVisible());
    // The signed-out overview has three bullets; the signed-in test below finds four, together
    // with an account chip.
    EXPECT_EQ(shownPage.overview()->bulletCount(), 3);
    EXPECT_EQ(shownPage.overview()->accountChip(), nullptr);
    EXPECT_EQ(shownPage.overview()->openChip()->text(), "Open now: 0 / 2");
    const QStringList titles = [&] {
        QStringList out;
        for (auto* label : shownPage.history()->body()->findChildren<QLabel*>()) out << label->text();
        return out;
    }();
    EXPECT_TRUE(titles.contains("No problem reports yet"));

    shownPage.form()->signInButton()->click();
    // The button's effect is read from the router's location, since no other page is built in this
    // test.
    EXPECT_EQ(router.state().location.path, "/account/general");
    shoot("problem_report_signed_out_light_en");
}

TEST_F(ProblemReportScreenTest, TwoOpenReportsShowTheLimitPanelAndTheChipAndSendWarnsAndSendsNothing) {
    account = AsyncValue<AuthAccount>::data(teacher());
    // The closed report is the newest of the three and stands first in the input. Sorting by date
    // alone would leave it on top, so the expected order of June 3, June 1, then the closed June 5
    // shows that open reports come first.
    history = AsyncValue<QList<ProblemReportRecord>>::data(
        {report("c1", ProblemReportStatus::closed, "2024-06-05T10:00:00Z", "Closed one", {},
                QStringLiteral("   ")),
         report("o1", ProblemReportStatus::open, "2024-06-01T10:00:00Z", "First open"),
         report("o2", ProblemReportStatus::open, "2024-06-03T10:00:00Z", "Second open", {"a.png", "b.jpg"})});
    AccountProblemReportScreen& shownPage = showPage();
    EXPECT_EQ(shownPage.overview()->openChip()->text(), "Open now: 2 / 2");
    ASSERT_NE(shownPage.overview()->accountChip(), nullptr);
    EXPECT_EQ(shownPage.overview()->bulletCount(), 4);
    ASSERT_NE(shownPage.form()->limitPanel(), nullptr);
    EXPECT_TRUE(shownPage.form()->limitPanel()->isVisible());

    // Open first, newest first; a note of spaces shows no panel.
    const auto tiles = shownPage.history()->body()->findChildren<QWidget*>("ProblemReportHistoryTile");
    // The size is asserted and not merely expected, because the lines below index into the list.
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[0]->findChild<QLabel*>("ProblemReportHistoryDescription")->text(), "Second open");
    EXPECT_EQ(tiles[0]->findChild<QLabel*>("ProblemReportReportedAt")->text(), "Reported: Mon, Jun 3");
    EXPECT_EQ(tiles[0]->findChildren<QLabel*>("ProblemReportAttachmentChip").size(), 2);
    EXPECT_EQ(tiles[0]->findChild<QLabel*>("ProblemReportStatusPill")->text(), "Open");
    EXPECT_EQ(tiles[2]->findChild<QLabel*>("ProblemReportStatusPill")->text(), "Closed");
    EXPECT_EQ(tiles[2]->findChild<AdaptiveInfoPanel*>("ProblemReportSupportNote"), nullptr);

    // A description is typed first so that the send is stopped by the two open reports and not by
    // an empty form.
    QTest::keyClicks(shownPage.form()->description()->plainTextEdit(), "Another problem");
    shownPage.form()->sendButton()->click();
    QApplication::processEvents();
    EXPECT_TRUE(sent.isEmpty());
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->message,
              "This account already has two open problem reports. Wait for support to close one first.");
}

TEST_F(ProblemReportScreenTest, PickedImagesShowAsTilesAndASentReportEmptiesTheForm) {
    account = AsyncValue<AuthAccount>::data(teacher());
    AccountProblemReportScreen& shownPage = showPage();
    EXPECT_EQ(shownPage.form()->counter()->text(), "0/5");
    ASSERT_NE(shownPage.form()->emptyArea(), nullptr);
    // The answer is queued before the key press that opens the picker. The second name has an
    // upper-case "JPEG" ending, which must be accepted although the requested extensions are
    // lower-case.
    picker.answer({test::pickedBytes("screen.png", pictureBytes("PNG", QColor(20, 120, 200))),
                   test::pickedBytes("SHOT.JPEG", pictureBytes("JPEG", QColor(200, 60, 40)))});
    shownPage.form()->emptyArea()->setFocus();
    QTest::keyClick(shownPage.form()->emptyArea(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return shownPage.form()->tiles().size() == 2; }));
    EXPECT_EQ(picker.asked().at(0).extensions, (QStringList{"png", "jpg", "jpeg"}));
    EXPECT_TRUE(picker.asked().at(0).many);
    EXPECT_EQ(shownPage.form()->counter()->text(), "2/5");
    // The empty area exists only while there are no images, so it is fetched anew here and a
    // pointer kept from before would be of no use.
    EXPECT_EQ(shownPage.form()->emptyArea(), nullptr);
    // A tile can exist before its picture is decoded, so the thumbnail needs a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return shownPage.form()->tiles()[0]->thumbnail()->hasPicture(); }));
    // Before anything is typed the form says what is missing.
    ASSERT_NE(shownPage.form()->validationPanel(), nullptr);
    shoot("problem_report_signed_in_light_en");

    shownPage.form()->tiles()[1]->removeButton()->click();
    // The tile list is read again after an event turn, because removing an image changes the
    // form's widgets.
    QApplication::processEvents();
    ASSERT_EQ(shownPage.form()->tiles().size(), 1);
    EXPECT_EQ(shownPage.controller().state().drafts[0].filename, "screen.png");

    QTest::keyClicks(shownPage.form()->description()->plainTextEdit(), "The export stops.");
    shownPage.form()->sendButton()->click();
    // Both conditions are needed: `sent` is filled at the start of the submit call, while
    // `submitting` drops only once the controller has dealt with the result. Waiting for the first
    // alone could check the form before it is emptied.
    ASSERT_TRUE(waitUntil([&] { return !sent.isEmpty() && !shownPage.controller().state().submitting; }));
    EXPECT_EQ(sent, QStringList{"The export stops."});
    // Two images were picked and one was removed, so one draft goes out. The successful send also
    // asks for the history once, which is the single reload counted below.
    EXPECT_EQ(sentImages, 1);
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(shownPage.form()->description()->text().isEmpty());
    EXPECT_TRUE(shownPage.form()->tiles().isEmpty());
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->type, AppNotificationType::success);
}

TEST_F(ProblemReportScreenTest, AFailedSendKeepsTheDescriptionAndTheImages) {
    account = AsyncValue<AuthAccount>::data(teacher());
    sendFails = true;
    AccountProblemReportScreen& shownPage = showPage();
    picker.answer({test::pickedBytes("screen.png", pictureBytes("PNG", Qt::green))});
    // The images are added through the bottom button here, the second way into the same picker.
    shownPage.form()->findChild<QPushButton*>("ProblemReportBottomAddButton")->click();
    ASSERT_TRUE(waitUntil([&] { return shownPage.form()->tiles().size() == 1; }));
    QTest::keyClicks(shownPage.form()->description()->plainTextEdit(), "Sync never ends.");
    shownPage.form()->sendButton()->click();
    // The notification is awaited because it marks the end of the failed send. The checks after it
    // make sure that the teacher can try again without typing or picking anew.
    ASSERT_TRUE(waitUntil([&] { return shown().has_value(); }));
    EXPECT_EQ(shown()->type, AppNotificationType::error);
    EXPECT_EQ(shown()->action->actionLabel(), "Contact Support");
    EXPECT_EQ(shownPage.form()->description()->text(), "Sync never ends.");
    EXPECT_EQ(shownPage.form()->tiles().size(), 1);
    EXPECT_TRUE(shownPage.form()->sendButton()->isEnabled());
}

TEST_F(ProblemReportScreenTest, AReportedTimeLateInTheUtcDayShowsOnTheNextDayInUtcPlusEight) {
    // Overrides the fixture's UTC for this test. Eight hours added to 23:30 on June 3 give 07:30
    // on June 4, so both the weekday and the day of the month must move.
    test::TimeZoneGuard kualaLumpur("Asia/Kuala_Lumpur");
    EXPECT_EQ(problemReportDateText(*Timestamp::parseIso8601(u"2024-06-03T23:30:00Z")), "Tue, Jun 4");
}

TEST_F(ProblemReportScreenTest, TheHistoryShowsLoadingAndAFailureWithItsSentenceAndRefreshReloads) {
    account = AsyncValue<AuthAccount>::data(teacher());
    history = AsyncValue<QList<ProblemReportRecord>>::loading();
    AccountProblemReportScreen& shownPage = showPage();
    // Loading shows no info panel, so the single panel found later can only come from the error.
    EXPECT_TRUE(shownPage.history()->body()->findChildren<AdaptiveInfoPanel*>().isEmpty());
    // The error carries raw database text. The panel is expected to show a general sentence in its
    // place, and the joined labels are printed if that sentence is not found.
    history = AsyncValue<QList<ProblemReportRecord>>::error(
        R"(PostgrestException(message: relation "public.problem_reports" does not exist, code: 42P01))");
    inputsChanged();
    const auto panels = shownPage.history()->body()->findChildren<AdaptiveInfoPanel*>();
    ASSERT_EQ(panels.size(), 1);
    QStringList texts;
    for (auto* label : panels[0]->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Unable to load your problem reports right now."))
        << texts.join('|').toStdString();
    shownPage.history()->refreshButton()->click();
    EXPECT_EQ(reloads, 1);
}

TEST_F(ProblemReportScreenTest, EveryControlIsReachedByTab) {
    account = AsyncValue<AuthAccount>::data(teacher());
    AccountProblemReportScreen& shownPage = showPage();
    QWidget* description = shownPage.form()->description()->plainTextEdit();
    // Lists the controls that must be reachable, not the order in which they are met. The empty
    // area is included because no image has been picked yet.
    const QList<QWidget*> wanted{shownPage.overview()->findChild<QPushButton*>("ProblemReportGroupButton"),
                                 description,
                                 shownPage.form()->emptyArea(),
                                 shownPage.form()->sendButton(),
                                 shownPage.form()->findChild<QPushButton*>("ProblemReportBottomAddButton"),
                                 shownPage.history()->refreshButton()};
    QSet<QWidget*> reached;
    wanted.front()->setFocus(Qt::TabFocusReason);
    // Forty steps leave ample room for the six wanted controls and others in between. Landing on
    // one of them twice does no harm, as the set keeps each widget once.
    for (int step = 0; step < 40; ++step) {
        reached.insert(QApplication::focusWidget());
        // Tab leaves the description too: it never types a tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* each : wanted) EXPECT_TRUE(reached.contains(each)) << each->objectName().toStdString();
}

TEST_F(ProblemReportScreenTest, LooksInBothLanguagesAndThemes) {
    account = AsyncValue<AuthAccount>::data(teacher());
    history = AsyncValue<QList<ProblemReportRecord>>::data(
        {report("o1", ProblemReportStatus::open, "2024-06-03T10:00:00Z", "The PDF export stops at page 3.",
                {"page3.png"}),
         report("c1", ProblemReportStatus::closed, "2024-05-20T10:00:00Z", "Sync did not finish.", {},
                QStringLiteral("Fixed in version 2.1."))});
    const struct {
        const char* name;
        AppLocale locale;
        bool dark;
    } looks[] = {{"light_en", AppLocale::english, false},
                 {"dark_en", AppLocale::english, true},
                 {"light_ms", AppLocale::bahasaMelayu, false},
                 {"dark_ms", AppLocale::bahasaMelayu, true}};
    for (const auto& look : looks) {
        // Language and theme are set before the page is built, so each pass starts with a new page
        // in the right look.
        texts.use(look.locale);
        installAppTheme(look.dark ? AppTheme::dark(AppThemeSettings{}) : AppTheme::light(AppThemeSettings{}));
        AccountProblemReportScreen& shownPage = showPage();
        picker.answer({test::pickedBytes("screen.png", pictureBytes("PNG", QColor(20, 120, 200)))});
        shownPage.form()->findChild<QPushButton*>("ProblemReportBottomAddButton")->click();
        ASSERT_TRUE(waitUntil([&] {
            return shownPage.form()->tiles().size() == 1 &&
                   shownPage.form()->tiles()[0]->thumbnail()->hasPicture();
        }));
        if (look.locale == AppLocale::bahasaMelayu) {
            // One of the two reports is closed, so the count is 1 of 2. Nothing is typed in this
            // test, which is why the form still shows the validation panel read below.
            EXPECT_EQ(shownPage.overview()->openChip()->text(), "Terbuka sekarang: 1 / 2");
            EXPECT_EQ(shownPage.form()->sendButton()->text(), "Hantar laporan");
            QStringList panelTexts;
            for (auto* label : shownPage.form()->validationPanel()->findChildren<QLabel*>())
                panelTexts << label->text();
            EXPECT_TRUE(panelTexts.contains("Huraikan masalah sebelum menghantar laporan."));
        }
        shoot((std::string("problem_report_") + look.name).c_str());
        // Signed out, the history is empty.
        const auto kept = history;
        account = AsyncValue<AuthAccount>::data(AuthAccount{});
        history = AsyncValue<QList<ProblemReportRecord>>::data({});
        inputsChanged();
        EXPECT_TRUE(shownPage.form()->signedOutPart()->isVisible());
        shoot((std::string("problem_report_signed_out_") + look.name).c_str());
        account = AsyncValue<AuthAccount>::data(teacher());
        history = kept;
    }
}

}  // namespace
}  // namespace problem_report_screen_test
}  // namespace sk
