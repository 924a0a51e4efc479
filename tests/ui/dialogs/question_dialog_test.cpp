/*
 * Checks the texts and default button of a question dialog built directly, then runs the dialog
 * through askQuestion and compares the bool it returns with the one expected for the button or key
 * that was pressed.
 */
#include "ui/dialogs/question_dialog.h"

#include "ui/dialogs/modal_answer.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace question_dialog_test {
namespace {

using test::whenModalOpens;

const QuestionDialogTexts kQuestion{"Delete More Info?", "This will remove the extra guidance note for this field.",
                                    "Cancel", "Delete"};

TEST(QuestionDialogTest, ShowsItsTextsWithTheConfirmButtonLast) {
    const QuestionDialog dialog(kQuestion);
    EXPECT_EQ(dialog.windowTitle(), "Delete More Info?");
    EXPECT_EQ(dialog.cancelButton()->text(), "Cancel");
    EXPECT_EQ(dialog.confirmButton()->text(), "Delete");
    EXPECT_TRUE(dialog.confirmButton()->isDefault());
}

TEST(QuestionDialogTest, AnswersYesOnlyForTheConfirmButton) {
    const std::vector<std::pair<std::function<void(QuestionDialog&)>, bool>> cases = {
        {[](QuestionDialog& d) { d.confirmButton()->click(); }, true},
        {[](QuestionDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, true},
        {[](QuestionDialog& d) { d.cancelButton()->click(); }, false},
        {[](QuestionDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
    };
    for (const auto& [act, answer] : cases) {
        // The action has to be in place before askQuestion is called, because the answer it
        // returns comes from that action. Return answers yes because the confirm button is the
        // dialog's default.
        whenModalOpens<QuestionDialog>(act);
        EXPECT_EQ(askQuestion(nullptr, kQuestion), answer);
    }
}

}  // namespace
}  // namespace question_dialog_test
}  // namespace sk
