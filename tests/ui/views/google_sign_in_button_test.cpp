/*
 * Checks the Google sign-in button's response to presses, its label in both program languages and
 * its look in both themes. The busy state is set from outside; while it is on, mouse and keyboard
 * presses give no clicked signal, and once it is off they count again.
 */
#include "ui/views/google_sign_in_button.h"

#include "ui/scheme_palettes.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace google_sign_in_button_test {
namespace {

TEST(GoogleSignInButtonTest, ABusyButtonIgnoresPressesFromTheMouseAndTheKeyboard) {
    GoogleSignInButton button;
    button.resize(320, 44);
    button.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);
    EXPECT_EQ(button.text(), "Continue with Google");

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    // The count stays at 1 through both busy presses. It reaches 2 with the key press after the
    // state is cleared, which also shows that the space key works on an idle button.
    button.setBusy(true);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);
    button.setBusy(false);
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 2);
}

// The button is made before the language changes, so this tests that an existing label is
// replaced, and the way back to English shows that it happens on every change.
TEST(GoogleSignInButtonTest, SaysItsLabelInMalayToo) {
    GoogleSignInButton button;
    TextSetInstaller texts;
    texts.use(AppLocale::bahasaMelayu);
    QCoreApplication::processEvents();  // widgets hear of the change through the event loop
    EXPECT_EQ(button.text(), "Teruskan dengan Google");
    texts.use(AppLocale::english);
    QCoreApplication::processEvents();
    EXPECT_EQ(button.text(), "Continue with Google");
}

TEST(GoogleSignInButtonTest, LooksAsDesignedIdleAndBusyInLightAndDark) {
    for (const bool dark : {false, true}) {
        QWidget window;
        window.setPalette(test::schemePalette(dark));
        window.setAutoFillBackground(true);
        window.resize(360, 120);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new GoogleSignInButton(&window));
        // The idle and the busy button share one picture, so a single reference image for each
        // theme covers both states.
        auto* busy = new GoogleSignInButton(&window);
        busy->setBusy(true);
        layout->addWidget(busy);
        window.show();
        EXPECT_TRUE(test::matchesThemedReference(window.grab().toImage(), "google_sign_in_button", dark));
    }
}

}  // namespace
}  // namespace google_sign_in_button_test
}  // namespace sk
