#include "app/started_program_fixture.h"
#include "features/account/general/account_general_screen.h"
#include "features/account/general/account_signed_out_card.h"
#include "features/account/general/forgot_password_dialog.h"
#include "features/account/photo/account_profile_photo_edit_dialog.h"
#include "ui/account/account_profile_avatar.h"
#include "ui/views/google_sign_in_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace sk {
namespace account_road_test {
namespace {

class AccountRoadTest : public test::StartedProgramFixture {};

TEST_F(AccountRoadTest, TheAccountPageIsWalkedFromTheKeyboard) {
    session([&](ProgramWindow& shown) {
        reachHome(shown);
        shown.router.go("/account");
        AccountGeneralScreen* page = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (page = StartedProgramFixture::shown<AccountGeneralScreen>(shown)) &&
                                           page->signedOutCard()->isVisible(); }));
        EXPECT_EQ(shown.router.state().location.path, "/account/general");
        QApplication::setActiveWindow(&shown.window);
        AccountSignedOutCard& card = *page->signedOutCard();

        // Tab leads from Google sign-in through both fields to the buttons.
        card.googleButton()->setFocus();
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), card.emailField()->lineEdit());
        type(" guru@sekolah.test ");
        press(Qt::Key_Return);  // neither field submits
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), card.passwordField()->lineEdit());
        type("kata laluan");
        EXPECT_EQ(page->controller().state().password, "kata laluan");
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), card.passwordToggle());
        press(Qt::Key_Space);
        EXPECT_FALSE(page->controller().state().passwordHidden);
        ASSERT_TRUE(tabTo(shown.window, "Forgot password?"));
        shoot(shown.window, "account_signed_out_light_en");

        // Space opens the reset dialog with the trimmed e-mail; Enter in its field sends it.
        QString offered;
        desktop.answerModal([&offered](QDialog& dialog) {
            auto& reset = static_cast<ForgotPasswordDialog&>(dialog);
            offered = reset.emailField()->text();
            QTest::keyClick(reset.emailField()->lineEdit(), Qt::Key_Return);
            return dialog.result();
        });
        press(Qt::Key_Space);
        EXPECT_EQ(offered, "guru@sekolah.test");
        EXPECT_EQ(desktop.asked().back().dialogClass, "sk::ForgotPasswordDialog");
        // This program has no hosted backend: the send fails and says so.
        ASSERT_TRUE(spinUntil([&] { return !page->controller().state().busy && !notice().isEmpty(); }));

        // The avatar opens the profile picture dialog; Escape closes it without a change.
        desktop.answerModal([](QDialog& dialog) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        });
        card.avatar()->setFocus();
        press(Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return desktop.asked().back().dialogClass == "sk::AccountProfilePhotoEditDialog"; }));
    });
}

}  // namespace
}  // namespace account_road_test
}  // namespace sk
