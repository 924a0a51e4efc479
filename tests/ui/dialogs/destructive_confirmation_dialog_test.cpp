/*
 * Tests confirmation of destructive actions by typing a word, as a single dialog and as a chain of
 * three steps. Some tests build a dialog directly and set its field to see how the confirm button
 * and the error react; the others call the blocking functions and act through whenModalOpens.
 * Those actions must be registered before the dialog opens, so in a chain the action for the next
 * step is registered from inside the current one, before its confirm button is clicked. The
 * required word depends on the installed language.
 */
#include "ui/dialogs/destructive_confirmation_dialog.h"

#include "ui/dialogs/modal_answer.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace destructive_confirmation_dialog_test {
namespace {

using test::whenModalOpens;

QStringList labelTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts.append(label->text());
    return texts;
}

TEST(DestructiveConfirmationDialogTest, OnlyTheTrimmedExactWordEnablesConfirm) {
    const auto dialog = DestructiveConfirmationDialog::keyword("Clear Cache", "Every cached image goes.", nullptr);
    EXPECT_FALSE(dialog->confirmButton()->isEnabled()) << "disabled until the word is typed";
    EXPECT_EQ(dialog->fieldError(), "");
    struct Case {
        QString typed;
        bool enabled;
        QString error;
    };
    const std::vector<Case> cases = {
        {"  DELETE ", true, ""}, {"delete", false, "Must match exactly"}, {"DELETE.", false, "Must match exactly"},
        {"   ", false, "Must match exactly"}, {"", false, ""}, {"DELETE", true, ""},
    };
    // All cases run on one dialog in this order, so they also show that an error goes away again:
    // the empty field clears it without enabling confirm, and the last "DELETE" enables confirm
    // after several wrong words.
    for (const Case& c : cases) {
        dialog->wordField()->setText(c.typed);
        EXPECT_EQ(dialog->confirmButton()->isEnabled(), c.enabled) << c.typed.toStdString();
        EXPECT_EQ(dialog->fieldError(), c.error) << c.typed.toStdString();
    }
    EXPECT_EQ(dialog->windowTitle(), "Clear Cache") << "the title is the caller's action label";
    EXPECT_EQ(dialog->confirmButton()->text(), "Confirm");
    // The hint quotes the required word, so it has to agree with the word the field accepts.
    EXPECT_TRUE(labelTexts(*dialog).contains("You are not signed in. Type \"DELETE\" to confirm this action."));
}

TEST(DestructiveConfirmationDialogTest, WithTheMalayTextsOnlyPadamIsAccepted) {
    TextSetInstaller texts;
    // The texts must be in place before the dialog is made; from then on the English word counts
    // as a mismatch.
    texts.use(AppLocale::bahasaMelayu);
    const auto dialog = DestructiveConfirmationDialog::step(1, "Padam Semua Data", "Semua data tempatan dipadam.", nullptr);
    dialog->wordField()->setText("DELETE");
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    EXPECT_EQ(dialog->fieldError(), "Mesti sepadan dengan tepat");
    dialog->wordField()->setText("PADAM");
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    // The button of step 1 names the step that follows, while the label above it names the current
    // one.
    EXPECT_EQ(dialog->confirmButton()->text(), "Teruskan ke Langkah 2");
    EXPECT_TRUE(labelTexts(*dialog).contains("Langkah 1 daripada 3"));
    EXPECT_TRUE(labelTexts(*dialog).contains("Adakah anda pasti?"));
}

TEST(DestructiveConfirmationDialogTest, EnterConfirmsOnlyOnceTheWordIsTypedAndEscapeCancels) {
    bool confirmed = true;
    whenModalOpens<DestructiveConfirmationDialog>([](DestructiveConfirmationDialog& dialog) {
        // One letter short of the word, so Return must leave the dialog open; Escape then ends it,
        // which also lets the blocking call return.
        QTest::keyClicks(dialog.wordField(), "DELET");
        QTest::keyClick(dialog.wordField(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "Enter does nothing before the word is complete";
        QTest::keyClick(dialog.wordField(), Qt::Key_Escape);
    });
    // The variable starts as true, so the false checked next can come from this call alone.
    confirmed = showDestructiveKeywordConfirmationDialog(nullptr, "Every cached image goes.", "Clear Cache");
    EXPECT_FALSE(confirmed);

    whenModalOpens<DestructiveConfirmationDialog>([](DestructiveConfirmationDialog& dialog) {
        // focusWidget names the child that holds the focus within this dialog, even if the desktop
        // has not made the dialog the active window.
        EXPECT_EQ(dialog.focusWidget(), dialog.wordField()) << "the field has focus when the dialog opens";
        QTest::keyClicks(dialog.wordField(), "DELETE");
        QTest::keyClick(dialog.wordField(), Qt::Key_Return);
    });
    EXPECT_TRUE(showDestructiveKeywordConfirmationDialog(nullptr, "Every cached image goes.", "Clear Cache"));
}

TEST(DestructiveConfirmationDialogTest, APressOutsideTheDialogCancelsItAndReachesNothingBelow) {
    QWidget window;
    window.resize(900, 700);
    auto* below = new QPushButton(QStringLiteral("Below"), &window);
    below->setGeometry(10, 10, 120, 40);
    int pressedBelow = 0;
    QObject::connect(below, &QPushButton::clicked, [&] { ++pressedBelow; });
    window.show();
    whenModalOpens<DestructiveConfirmationDialog>([&](DestructiveConfirmationDialog& dialog) {
        // The word is typed in full first, so confirming would be possible and a false answer has
        // to come from the press outside.
        QTest::keyClicks(dialog.wordField(), "DELETE");
        // The dialog must not cover the button; otherwise the press would land on the dialog and
        // the count below would prove nothing.
        EXPECT_FALSE(dialog.geometry().contains(below->mapToGlobal(below->rect().center())));
        // Through the window, as the desktop delivers it, so the open popup sees the press first.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, below->geometry().center());
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the press outside left the dialog open";
            // Closes the dialog after the failure is recorded, since the blocking call would
            // otherwise never return and the test would hang.
            dialog.reject();
        }
    });
    EXPECT_FALSE(showDestructiveKeywordConfirmationDialog(&window, "Every cached image goes.", "Clear Cache"));
    // The press that cancels the dialog is used up by it, so the button under the pointer must not
    // be clicked as well.
    EXPECT_EQ(pressedBelow, 0);
}

TEST(DestructiveConfirmationDialogTest, CancellingAtStepTwoAnswersFalseAndNeverShowsStepThree) {
    QStringList seen;
    // Records the button text before confirming, because the click closes this step and lets the
    // next one open.
    auto confirmStep = [&seen](DestructiveConfirmationDialog& dialog) {
        seen << dialog.confirmButton()->text();
        EXPECT_TRUE(dialog.wordField()->text().isEmpty()) << "each step starts empty";
        QTest::keyClicks(dialog.wordField(), "DELETE");
        dialog.confirmButton()->click();
    };
    whenModalOpens<DestructiveConfirmationDialog>([&](DestructiveConfirmationDialog& dialog) {
        // This registration has to come before confirmStep clicks the first dialog's button, or
        // step 2 would open with nobody to answer it.
        whenModalOpens<DestructiveConfirmationDialog>([&](DestructiveConfirmationDialog& second) {
            seen << second.confirmButton()->text();
            EXPECT_TRUE(labelTexts(second).contains("Step 2 of 3"));
            EXPECT_TRUE(labelTexts(second).contains("Are you really sure?"));
            second.cancelButton()->click();
        });
        confirmStep(dialog);
    });
    EXPECT_FALSE(showDestructiveActionConfirmationDialog(nullptr, "Delete All Data", {"one", "two", "three"}));
    // Step 1 shows "Step 2" on its button and step 2 shows "Step 3", so two texts mean that two
    // dialogs opened and the third did not.
    EXPECT_EQ(seen, (QStringList{"Continue to Step 2", "Continue to Step 3"}));
}

TEST(DestructiveConfirmationDialogTest, ThreeConfirmedStepsAnswerTrue) {
    QStringList seen;
    // A std::function is used because the action has to refer to itself by name in order to
    // register for the following step.
    std::function<void(DestructiveConfirmationDialog&)> confirmStep = [&](DestructiveConfirmationDialog& dialog) {
        seen << dialog.confirmButton()->text();
        // The text has just been added, so the size equals the current step: 1 and 2 register
        // another answer, 3 does not, and no action is left waiting after the last dialog.
        if (seen.size() < 3) whenModalOpens<DestructiveConfirmationDialog>(confirmStep);
        QTest::keyClicks(dialog.wordField(), "DELETE");
        dialog.confirmButton()->click();
    };
    whenModalOpens<DestructiveConfirmationDialog>(confirmStep);
    EXPECT_TRUE(showDestructiveActionConfirmationDialog(nullptr, "Delete All Data", {"one", "two", "three"}));
    // The last step has no follower to name, so its button reads "Confirm", as in the single
    // dialog.
    EXPECT_EQ(seen, (QStringList{"Continue to Step 2", "Continue to Step 3", "Confirm"}));
}

TEST(DestructiveConfirmationDialogTest, TheSecondStepLooksAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        const auto dialog = DestructiveConfirmationDialog::step(
            2, look.malay ? "Padam Semua Data Tempatan" : "Delete All Local Data",
            look.malay ? "Semua kelas, borang dan rekod pada komputer ini akan dipadam."
                       : "Every class, form and record on this computer will be deleted.",
            nullptr);
        // The word in lower case is a mismatch, so the picture includes the error text and the
        // disabled confirm button.
        dialog->wordField()->setText(look.malay ? "padam" : "delete");
        // The width is fixed for a comparable picture, and the height is taken after the word is
        // set so that the size hint can account for the error.
        dialog->resize(460, dialog->sizeHint().height());
        dialog->show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog->grab().toImage(), "destructive_confirmation_step", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace destructive_confirmation_dialog_test
}  // namespace sk
