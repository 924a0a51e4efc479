/*
 * Drives the app info settings page through its rows and checks what reaches the router, the
 * desktop and the notifications. The fixture publishes a version before a page exists, then open()
 * builds and shows the page, and row() finds a tile by its object name. Answers for dialogs and
 * for opening links are set on the shared desktop object before the click or key press that uses
 * them, and the opened addresses are read from it afterwards. Two parameterised suites cover the
 * composed mail links and the ways a launch can fail.
 */
#include "application/config/support_contacts.h"
#include "features/settings/app_info_fixture.h"
#include "features/settings/settings_tiles.h"
#include "features/settings/widgets/app_info_header_card.h"
#include "features/settings/widgets/support_mail_dialogs.h"
#include "ui/language.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace settings_app_info_screen_test {
namespace {

TEST(AppInfoVersionTextsTest, TheVersionsFallBackFieldByField) {
    struct Case {
        std::optional<PackageInfo> info;
        AppInfoVersionTexts texts;
    };
    // Starting from the fallback package means that a case changes only the version and the build
    // number.
    const auto info = [](QString version, QString build) {
        PackageInfo package = PackageInfo::fallback();
        package.version = std::move(version);
        package.buildNumber = std::move(build);
        return std::optional(package);
    };
    // The fallback is 2.1.0 with build 212, applied to each field on its own. With version 2.2.0
    // and an empty build, the joined text stays "2.2.0" without a plus part, while the build text
    // alone becomes "212". With no package at all both come from the fallback, so the joined text
    // is "2.1.0+212".
    const Case cases[] = {
        {info("2.2.0", "230"), {"2.2.0", "2.2.0+230", "230"}},
        {info("2.2.0", ""), {"2.2.0", "2.2.0", "212"}},
        {info("", "230"), {"2.1.0", "2.1.0+230", "230"}},
        {std::nullopt, {"2.1.0", "2.1.0+212", "212"}},
    };
    for (const Case& c : cases) EXPECT_EQ(appInfoVersionTexts(c.info), c.texts) << c.texts.currentVersion.toStdString();
}

class SettingsAppInfoScreenTest : public test::AppInfoFixture {
protected:
    SettingsAppInfoScreenTest() { publish("1.0.0", "1.0.0", 0); }

    // findChild gives null for an unknown name and the callers use the result directly, so the
    // names passed here must match the object names the page sets.
    SettingsTileButton* row(const char* name) { return page->findChild<SettingsTileButton*>(QString::fromLatin1(name)); }
    // Kept out of the constructor so that a test can first choose the language or pass its own
    // package to makeScreen.
    void open() {
        page = makeScreen();
        show(page, {760, 1400});
    }
    // As a member of the derived class, the page is destroyed before the members of the base
    // fixture.
    std::unique_ptr<SettingsAppInfoScreen> page;
};

TEST_F(SettingsAppInfoScreenTest, ThePageShowsTheVersionTheRowsAndTheBuildFacts) {
    PackageInfo info = PackageInfo::fallback();
    info.version = "2.2.0";
    // With the build number empty, the version texts below show 2.2.0 alone, while the Build
    // Number fact falls back to 212.
    info.buildNumber.clear();
    page = makeScreen(info);
    show(page, {760, 1400});
    EXPECT_EQ(page->headerCard()->versionPill()->text(), "Version 2.2.0");
    EXPECT_TRUE(page->headerCard()->showsProductPicture());
    EXPECT_TRUE(page->headerCard()->showsMakerPicture());
    ASSERT_TRUE(statusShown(*page->updateSection()));
    EXPECT_EQ(page->updateSection()->findChildren<QLabel*>().last()->text(), "Current: 2.2.0");
    QStringList titles;
    for (const SettingsTileButton* tile : page->rows()) titles << tile->title();
    EXPECT_EQ(titles, QStringList({"Privacy Policy", "Terms of Service", "Open Source Licenses", "Help Center",
                                   "Telegram support", "Join Quennet Telegram group!", "Report a Bug", "Send Feedback",
                                   "Contact Us"}));
    // The whole list is compared in order, so adding, dropping or moving a fact fails here. The
    // contributor's name is read from the contacts, so changing it there needs no change here.
    const QList<QPair<QString, QString>> facts{{"Build", "Release"},
                                               {"Build Number", "212"},
                                               {"Platform", "linux"},
                                               {"Qt", "6.4"},
                                               {"Major idea contributor", kSupportContacts.ideaContributorName}};
    EXPECT_EQ(page->developerFacts(), facts);
}

TEST_F(SettingsAppInfoScreenTest, TheLegalRowsOpenTheirPagesAndBackGoesToTheGeneralSettings) {
    open();
    router.go("/settings/app-info");
    const struct {
        const char* row;
        const char* location;
    } rows[] = {{"AppInfoPrivacyPolicy", "/settings/app-info/privacy"},
                {"AppInfoTermsOfService", "/settings/app-info/terms"},
                {"AppInfoLicenses", "/settings/app-info/licenses"}};
    for (const auto& r : rows) {
        // Return on the focused tile checks that a row can be used without the mouse.
        row(r.row)->setFocus();
        QTest::keyClick(row(r.row), Qt::Key_Return);
        EXPECT_EQ(router.state().location.text(), r.location);
        // Back to the parent location, so that each row starts from the same place and the back
        // request below does too.
        router.go("/settings/app-info");
    }
    page->handleBackRequest();
    EXPECT_EQ(router.state().location.text(), "/settings/general");
}

struct MailCase {
    const char* name;
    bool malay;
    const char* row;
    // Fills the dialog the row opens; none for a row that opens no dialog.
    std::function<void(QDialog&)> fill;
    const char* link;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const MailCase& c, std::ostream* out) { *out << c.name; }

// The base already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SupportMailTest : public SettingsAppInfoScreenTest, public ::testing::WithParamInterface<MailCase> {};

TEST_P(SupportMailTest, TheMailProgramGetsTheExactLink) {
    const MailCase& c = GetParam();
    // The language is set before the page is built, so the page and its dialogs start out in it.
    ASSERT_TRUE(locale().setLocale(test::localeOf(c.malay)).isSuccess());
    open();
    if (c.fill) {
        // The handler fills the fields and returns Accepted itself, so these cases test the
        // composed text and not the dialog's buttons.
        desktop.answerModal([&](QDialog& dialog) {
            c.fill(dialog);
            return int(QDialog::Accepted);
        });
    }
    desktop.answerOpenUrl(true);
    row(c.row)->click();
    EXPECT_EQ(desktop.openedUrls(), QStringList{QString::fromUtf8(c.link)});
    EXPECT_EQ(shownWarning(), std::nullopt);
}

// The cast to a reference throws std::bad_cast if the row opened another kind of dialog, which
// fails the case.
void feedback(QDialog& dialog, const QString& text) {
    dynamic_cast<FeedbackDialog&>(dialog).feedbackField()->setPlainText(text);
}
void bugReport(QDialog& dialog, const QString& title, const QString& description) {
    auto& report = dynamic_cast<BugReportDialog&>(dialog);
    report.titleField()->setText(title);
    report.descriptionField()->setPlainText(description);
}

// Text is trimmed at its ends and then percent-encoded: " Fast & simple + kind\nThank you \n"
// loses its outer blanks, the inner line break becomes %0A, & becomes %26 so that it can't end the
// body, and + becomes %2B so that it isn't read as a space. Blank feedback still opens a mail,
// with only the heading. A blank bug title becomes "Untitled" in the subject but stays empty in
// the body. In Malay the body headings are translated and the subjects stay English.
INSTANTIATE_TEST_SUITE_P(
    Mails, SupportMailTest,
    ::testing::Values(
        MailCase{"ContactUs", false, "AppInfoContactUs", {}, "mailto:support@quennet.app?subject=Quennet%20support"},
        MailCase{"ContactUsMalay", true, "AppInfoContactUs", {}, "mailto:support@quennet.app?subject=Quennet%20support"},
        MailCase{"EmptyFeedback", false, "AppInfoSendFeedback", [](QDialog& d) { feedback(d, "  "); },
                 "mailto:support@quennet.app?subject=Quennet%20feedback&body=Your%20feedback%3A%0A"},
        MailCase{"TwoLineFeedback", false, "AppInfoSendFeedback",
                 [](QDialog& d) { feedback(d, " Fast & simple + kind\nThank you \n"); },
                 "mailto:support@quennet.app?subject=Quennet%20feedback&body=Your%20feedback%3A%0AFast%20%26%20simple%20%2B%20"
                 "kind%0AThank%20you"},
        MailCase{"MalayFeedback", true, "AppInfoSendFeedback", [](QDialog& d) { feedback(d, "Bagus"); },
                 "mailto:support@quennet.app?subject=Quennet%20feedback&body=Maklum%20balas%20anda%3A%0ABagus"},
        MailCase{"BugReport", false, "AppInfoReportBug",
                 [](QDialog& d) { bugReport(d, " Export fails ", "Steps:\n1. Save & share"); },
                 "mailto:support@quennet.app?subject=Quennet%20bug%20report%3A%20Export%20fails&body=Bug%20Title%3A%20Export%20"
                 "fails%0A%0ADescription%3A%0ASteps%3A%0A1.%20Save%20%26%20share"},
        MailCase{"UntitledBugReport", false, "AppInfoReportBug", [](QDialog& d) { bugReport(d, "   ", "It froze"); },
                 "mailto:support@quennet.app?subject=Quennet%20bug%20report%3A%20Untitled&body=Bug%20Title%3A%20%0A%0A"
                 "Description%3A%0AIt%20froze"},
        MailCase{"MalayBugReport", true, "AppInfoReportBug", [](QDialog& d) { bugReport(d, "Ralat", "Tiada"); },
                 "mailto:support@quennet.app?subject=Quennet%20bug%20report%3A%20Ralat&body=Tajuk%20Masalah%3A%20Ralat%0A%0A"
                 "Penerangan%3A%0ATiada"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsAppInfoScreenTest, TheBugReportIsWrittenAndSentFromTheKeyboard) {
    open();
    desktop.answerModal([](QDialog& dialog) {
        auto& report = dynamic_cast<BugReportDialog&>(dialog);
        dialog.show();
        QTest::keyClicks(report.titleField(), "Crash");
        QTest::keyClick(report.titleField(), Qt::Key_Tab);
        QTest::keyClicks(report.descriptionField(), "On save");
        // Return is pressed in the one-line title field, because in the description it would
        // insert a line break.
        report.titleField()->setFocus();
        QTest::keyClick(report.titleField(), Qt::Key_Return);
        // The dialog's own result is handed back, so the link below appears only if Return really
        // accepted the dialog.
        return dialog.result();
    });
    desktop.answerOpenUrl(true);
    row("AppInfoReportBug")->setFocus();
    QTest::keyClick(row("AppInfoReportBug"), Qt::Key_Return);
    EXPECT_EQ(desktop.openedUrls(),
              QStringList{"mailto:support@quennet.app?subject=Quennet%20bug%20report%3A%20Crash&body=Bug%20Title%3A%20"
                          "Crash%0A%0ADescription%3A%0AOn%20save"});
}

TEST_F(SettingsAppInfoScreenTest, ADismissedDialogComposesNothing) {
    open();
    for (const char* name : {"AppInfoSendFeedback", "AppInfoReportBug"}) {
        desktop.answerModal([](QDialog& dialog) {
            // The cast gives null for the feedback dialog, so only the bug report gets text; typed
            // text must not be sent after a rejection either.
            if (auto* report = dynamic_cast<BugReportDialog*>(&dialog)) report->titleField()->setText("typed");
            return int(QDialog::Rejected);
        });
        row(name)->click();
    }
    EXPECT_TRUE(desktop.openedUrls().isEmpty());
}

struct LauncherCase {
    const char* name;
    std::function<bool(const QUrl&)> launcher;
};

void PrintTo(const LauncherCase& c, std::ostream* out) { *out << c.name; }

class LauncherFailureTest : public SettingsAppInfoScreenTest, public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(LauncherFailureTest, AnyFailureIsOneWarningWhileThePageShowsAndNoneAfter) {
    open();
    desktop.answerOpenUrlBy(GetParam().launcher);
    row("AppInfoHelpCenter")->click();
    EXPECT_EQ(desktop.openedUrls(), QStringList{kSupportContacts.helpCenterUrl});
    EXPECT_EQ(shownWarning(), "Unable to open this link right now.");
    // The first warning is removed so that one found after the second click could only come from
    // that click.
    notifications().dismiss(notifications().state().active->id);
    // The hidden page's row still launches, which makes two addresses in total, but its failure is
    // no longer announced.
    page->hide();
    desktop.answerOpenUrlBy(GetParam().launcher);
    row("AppInfoTelegramSupport")->click();
    EXPECT_EQ(desktop.openedUrls().size(), 2);
    EXPECT_EQ(shownWarning(), std::nullopt);
}

// A launch fails by returning false or by throwing, and both must end in the same warning. The
// throwing lambda needs its explicit bool return type: with no return statement it would be
// deduced as void and would not fit the std::function.
INSTANTIATE_TEST_SUITE_P(Launchers, LauncherFailureTest,
                         ::testing::Values(LauncherCase{"Refused", [](const QUrl&) { return false; }},
                                           LauncherCase{"UnknownScheme",
                                                        [](const QUrl& address) { return address.scheme() == "nosuch"; }},
                                           LauncherCase{"Throws",
                                                        [](const QUrl&) -> bool { throw std::runtime_error("no portal"); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace settings_app_info_screen_test
}  // namespace sk
