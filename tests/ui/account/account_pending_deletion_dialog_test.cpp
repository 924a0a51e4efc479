/*
 * Checks the dialog that announces an account's scheduled deletion: its wording in two languages,
 * that its buttons close it while Escape and the window's close do not, and what restoring does
 * when the website opens or fails to. The fixture hands the dialogs an opener that records the
 * page asked for and gives a chosen answer, so no browser is needed. Where a test depends on a
 * language, it installs the texts before it builds the dialog. The last test compares pictures of
 * the dialog with stored references.
 */
#include "ui/account/account_pending_deletion_dialog.h"

#include "support/log_capture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace account_pending_deletion_dialog_test {
namespace {

// Noon, so that the local day is the same in every zone the tests run in.
const Timestamp kRequestedFirstOfMarch = *Timestamp::parseIso8601(u"2026-03-01T12:00:00.000Z");

struct WebsiteCall {
    QuennetAccountWebsitePage page;
    std::optional<QString> next;
    // Lets a test compare the whole list of calls at once, so that a missing, extra or reordered
    // call fails as well.
    bool operator==(const WebsiteCall&) const = default;
};

class AccountPendingDeletionDialogTest : public ::testing::Test {
protected:
    // The opener records the call before it answers, so a refused opening is recorded too. It
    // holds a pointer to the fixture and must not be called after the fixture is gone.
    QuennetAccountWebsiteOpener website(bool opens) {
        return [this, opens](QuennetAccountWebsitePage page, const std::optional<QString>& next) {
            calls.push_back({page, next});
            return opens;
        };
    }

    std::vector<WebsiteCall> calls;
    TextSetInstaller texts;
};

TEST_F(AccountPendingDeletionDialogTest, NamesTheDayThirtyDaysAfterTheRequest) {
    // March has 31 days, so 30 days after the 1st is the 31st, at the same time of day.
    EXPECT_EQ(accountScheduledPurgeTime(kRequestedFirstOfMarch),
              *Timestamp::parseIso8601(u"2026-03-31T12:00:00.000Z"));
    texts.use(AppLocale::english);
    const AccountPendingDeletionDialog dialog(kRequestedFirstOfMarch, website(true));
    EXPECT_EQ(dialog.message()->text(), "Your account is scheduled for permanent deletion on March 31, 2026. Would "
                                        "you like to restore it and continue using the app?");
    EXPECT_EQ(dialog.windowTitle(), "Account Pending Deletion");
}

TEST_F(AccountPendingDeletionDialogTest, SpeaksMalayWithTheMalayTexts) {
    texts.use(AppLocale::bahasaMelayu);
    const AccountPendingDeletionDialog dialog(kRequestedFirstOfMarch, website(true));
    EXPECT_EQ(dialog.windowTitle(), "Akaun Menunggu Pemadaman");
    // Only the words before the date are compared: this test does not fix how the date is written
    // in Malay.
    EXPECT_TRUE(dialog.message()->text().startsWith("Akaun anda dijadualkan untuk dipadam secara kekal pada "));
    EXPECT_EQ(dialog.proceedButton()->text(), "Teruskan Pemadaman");
    EXPECT_EQ(dialog.restoreButton()->text(), "Pulihkan Akaun");
}

TEST_F(AccountPendingDeletionDialogTest, EscapeAndTheWindowsCloseLeaveItOpen) {
    AccountPendingDeletionDialog dialog(kRequestedFirstOfMarch, website(true));
    dialog.show();
    // QDialog turns Escape into reject(), while close() sends a close event; the ways out are
    // tried one after another on the same dialog, which has to stay visible through all three.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(AccountPendingDeletionDialogTest, BothButtonsCloseItAnsweringFalse) {
    // The recorded calls add up over both rounds, so the single call expected after the loop also
    // shows that the first round, which proceeds with the deletion, opened nothing.
    for (const bool restore : {false, true}) {
        test::RecordingDesktop desktop;
        desktop.answerModal([restore](QDialog& shown) {
            auto& dialog = static_cast<AccountPendingDeletionDialog&>(shown);
            // The dialog has to be visible first, or finding it hidden after the click would prove
            // nothing.
            dialog.show();
            (restore ? dialog.restoreButton() : dialog.proceedButton())->click();
            EXPECT_FALSE(dialog.isVisible());
            return dialog.result();
        });
        EXPECT_FALSE(showAccountPendingDeletionDialog(nullptr, kRequestedFirstOfMarch, desktop, website(true)));
        EXPECT_EQ(desktop.asked().front().dialogClass, "sk::AccountPendingDeletionDialog");
    }
    EXPECT_EQ(calls, (std::vector<WebsiteCall>{{QuennetAccountWebsitePage::login, "/apps/quennet/profile.html"}}))
        << "only Restore Account opens the website's login page, leading back to the profile page";
}

TEST_F(AccountPendingDeletionDialogTest, RestoreWithoutABrowserOnlyLogsAndStaysEnabled) {
    // The two ways an opening can fail: the opener answers false, or it throws. The dialog has to
    // treat both alike.
    const std::vector<QuennetAccountWebsiteOpener> failing = {
        website(false),
        [](QuennetAccountWebsitePage, const std::optional<QString>&) -> bool {
            throw std::runtime_error("no desktop");
        },
    };
    for (const QuennetAccountWebsiteOpener& opener : failing) {
        const test::LogCapture logs;
        AccountPendingDeletionDialog dialog(kRequestedFirstOfMarch, opener);
        dialog.show();
        dialog.restoreButton()->click();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(dialog.restoring());
        EXPECT_TRUE(dialog.restoreButton()->isEnabled());
        EXPECT_TRUE(dialog.proceedButton()->isEnabled());
        EXPECT_EQ(dialog.restoreButton()->text(), "Restore Account");
        const QList<LogRecord> lines = logs.withPrefix("Opening website account recovery failed.");
        // Stops the test here when no line was logged, as front() must not be called on an empty
        // list.
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines.front().component, "_AccountPendingDeletionDialog");
        EXPECT_FALSE(lines.front().error.isEmpty());
    }
}

TEST_F(AccountPendingDeletionDialogTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        texts.use(test::localeOf(look.malay));
        AccountPendingDeletionDialog dialog(kRequestedFirstOfMarch, website(true));
        dialog.show();
        // Lets pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "account_pending_deletion_dialog", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace account_pending_deletion_dialog_test
}  // namespace sk
