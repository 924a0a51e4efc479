/*
 * Checks what askDiscardChanges() returns for several ways of leaving its question, and how the
 * question looks. answered() hands a RecordingDesktop a handler before asking, since the handler
 * has to be in place when the dialog comes up. One test reads the returned bool; the other uses
 * the same path just to get a shown dialog to compare with a reference image.
 */
#include "ui/dialogs/discard_changes_dialog.h"

#include "ui/dialogs/question_dialog.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/desktop/recording_desktop.h"

#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace sk {
namespace discard_changes_dialog_test {
namespace {

// Asks the question and lets `act` answer it on the shown dialog.
bool answered(const std::function<void(QuestionDialog&)>& act) {
    test::RecordingDesktop desktop;
    desktop.answerModal([&act](QDialog& shown) {
        auto& dialog = dynamic_cast<QuestionDialog&>(shown);
        dialog.show();
        QApplication::processEvents();
        act(dialog);
        // A QDialog nobody has answered also has the result 0, so without this check an Enter or
        // Escape that did nothing would pass as keeping the edits.
        EXPECT_FALSE(dialog.isVisible());
        return dialog.result();
    });
    return askDiscardChanges(desktop, nullptr);
}

TEST(DiscardChangesQuestionTest, EnterAndEscapeKeepTheEditsAndOnlyTheDiscardButtonLetsThemGo) {
    EXPECT_FALSE(answered([](QuestionDialog& d) { QTest::keyClick(&d, Qt::Key_Return); })) << "Enter";
    EXPECT_FALSE(answered([](QuestionDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); })) << "Escape";
    EXPECT_FALSE(answered([](QuestionDialog& d) { d.cancelButton()->click(); })) << "Cancel";
    EXPECT_TRUE(answered([](QuestionDialog& d) { d.confirmButton()->click(); })) << "Discard Changes";
}

TEST(DiscardChangesQuestionTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        answered([&look](QuestionDialog& dialog) {
            dialog.resize(420, dialog.sizeHint().height());
            QApplication::processEvents();
            EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "discard_changes_dialog", look.dark,
                                                     look.malay));
            // answered() expects the dialog to be hidden when `act` returns, so it is closed here
            // although the answer is ignored.
            dialog.reject();
        });
    }
}

}  // namespace
}  // namespace discard_changes_dialog_test
}  // namespace sk
