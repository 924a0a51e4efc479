/*
 * Exercises the more-info button with its popover, its edit and delete dialogs and the text editor
 * it may be tied to. The fixture puts a button in a test window, either read-only or with an
 * editor next to it; having an editor is what makes it editable. A typical test clicks the trigger
 * to open the popover, presses a button in its content, then checks editor text and signals.
 * Dialogs are either replaced by functions that answer at once or left as real modals whose answer
 * must be arranged before the click. The last test compares rendered images.
 */
#include "ui/fields/form_field_more_info_button.h"

#include "ui/dialogs/modal_answer.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/fields/more_info_edit_dialog.h"
#include "ui/fields/more_info_popover_content.h"
#include "ui/fields/more_info_section.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/popover/anchored_popover.h"
#include "ui/popover/popover_window.h"
#include "ui/themed_reference_image.h"
#include "ui/views/shell_popover_viewport_padding.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace form_field_more_info_button_test {
namespace {

using test::whenModalOpens;

// The edit dialog as a test answers it: records what it opened with and answers `answer`.
struct RecordedEdit {
    // Read at the moment the dialog is asked for, so a test can change it between two edits.
    // Without a value it stands for Cancel.
    std::optional<QString> answer;
    // One entry for each time the dialog was asked for, holding the text it would have started
    // with.
    std::vector<QString> openedWith;

    // The returned function keeps a pointer to this object, so the RecordedEdit must stay alive
    // and in place for as long as a test can still press Edit. The second dialog is left empty, as
    // these tests don't delete.
    FormFieldMoreInfoDialogs dialogs() {
        return {[this](QWidget*, const std::optional<QString>&, const QString& initial) {
                    openedWith.push_back(initial);
                    return answer;
                },
                {}};
    }
};

// The window owns both the button and the editor, so tests hold plain pointers and need not delete
// them. Each test gets a new fixture, and with it an empty window.
class FormFieldMoreInfoButtonTest : public ::testing::Test {
protected:
    // A button at the end of a card row, with the builder card's editor beside it when editable.
    FormFieldMoreInfoButton* place(FormFieldMoreInfoButton* button) {
        // Setting a parent hides a widget, so show() has to come after this.
        button->setParent(&screen.window);
        button->move(600, 40);
        button->show();
        return button;
    }
    // `moreInfo` is the stored note and `typed` the editor's starting text; the two may differ.
    // With `dialogs` left empty, pressing Edit or Delete opens the real modal dialogs.
    FormFieldMoreInfoButton* editable(std::optional<QString> moreInfo, const QString& typed,
                                      FormFieldMoreInfoDialogs dialogs = {}) {
        editor = new QPlainTextEdit(typed, &screen.window);
        editor->setGeometry(40, 40, 300, 80);
        editor->show();
        return place(new FormFieldMoreInfoButton(std::move(moreInfo), QString("Morning roll call"), editor,
                                                 std::move(dialogs)));
    }
    FormFieldMoreInfoButton* readOnly(std::optional<QString> moreInfo) {
        return place(new FormFieldMoreInfoButton(std::move(moreInfo), std::nullopt));
    }

    test::PopoverWindow screen;
    // Set by editable() and owned by the window; it stays null in a test that only makes read-only
    // buttons.
    QPlainTextEdit* editor = nullptr;
};

TEST_F(FormFieldMoreInfoButtonTest, ReadOnlyWithoutANoteIsNothingAtAll) {
    // No note, an empty note and a note of only whitespace must all count as having none.
    for (const std::optional<QString>& note : {std::optional<QString>(), std::optional<QString>(""),
                                               std::optional<QString>("  \n\t ")}) {
        FormFieldMoreInfoButton* button = readOnly(note);
        EXPECT_FALSE(button->hasNote());
        EXPECT_EQ(button->sizeHint(), QSize(0, 0));
        EXPECT_FALSE(button->trigger()->isVisible());
        // Takes the button out of the window before the next one is placed at the same spot.
        delete button;
    }
}

TEST_F(FormFieldMoreInfoButtonTest, ReadOnlyWithANoteShowsDetailsAndItsTrimmedNote) {
    FormFieldMoreInfoButton* button = readOnly(QString("  Mark late after 8:00 \n"));
    EXPECT_FALSE(button->isEditable());
    EXPECT_EQ(button->trigger()->accessibleName(), "Details");
    QTest::mouseClick(button->trigger(), Qt::LeftButton);
    ASSERT_TRUE(button->popover().isShowing());
    // The trigger's own position is relative to its parent, so it is mapped into window
    // coordinates before it is compared with the popover card.
    const QRect trigger(button->trigger()->mapTo(&screen.window, QPoint()), button->trigger()->size());
    EXPECT_EQ(button->popover().cardGeometry().right(), trigger.right()) << "lined up with the trigger's end edge";
    EXPECT_GT(button->popover().cardGeometry().top(), trigger.bottom()) << "below it";
    EXPECT_EQ(button->content().noteSection()->value(), "Mark late after 8:00");
    // The button was given a description, but a read-only one made by this fixture has none to
    // show, so only the note section is visible.
    EXPECT_FALSE(button->content().descriptionSection()->isVisible());
    EXPECT_EQ(button->content().editButton(), nullptr);
    QTest::mouseClick(button->trigger(), Qt::LeftButton);
    EXPECT_FALSE(button->popover().isShowing()) << "a second press closes it";
}

TEST_F(FormFieldMoreInfoButtonTest, AnEditableButtonWithoutANoteOffersToAddOne) {
    // Both sources are blank here, the stored note with three spaces and the editor with one, so
    // neither may count as a note.
    FormFieldMoreInfoButton* button = editable(QString("   "), " ");
    EXPECT_TRUE(button->isEditable());
    EXPECT_FALSE(button->hasNote()) << "blanks are no note";
    EXPECT_TRUE(button->trigger()->isVisible());
    EXPECT_EQ(button->trigger()->accessibleName(), "Add More Info");
    button->trigger()->click();
    MoreInfoPopoverContent& content = button->content();
    EXPECT_EQ(content.noteSection()->value(),
              "No note yet. Add optional guidance for teachers before they answer this field.");
    EXPECT_TRUE(content.editButton()->isVisible());
    EXPECT_FALSE(content.deleteButton()->isVisible());
    EXPECT_EQ(content.descriptionSection()->value(), "Morning roll call");
    EXPECT_TRUE(content.descriptionSection()->isVisible());
}

TEST_F(FormFieldMoreInfoButtonTest, FollowsItsEditorAsItIsTypedIn) {
    FormFieldMoreInfoButton* button = editable(std::nullopt, "");
    // The button is told nothing directly: its name and note must change through the editor's own
    // change of text, in both directions.
    editor->setPlainText("Count only");
    EXPECT_EQ(button->trigger()->accessibleName(), "Details");
    EXPECT_EQ(button->displayedNote(), "Count only");
    editor->clear();
    EXPECT_EQ(button->trigger()->accessibleName(), "Add More Info");
}

TEST_F(FormFieldMoreInfoButtonTest, AnEmptyEditorShowsTheStoredNoteButEditsFromEmpty) {
    RecordedEdit edit;
    FormFieldMoreInfoButton* button = editable(QString("Stored note"), "", edit.dialogs());
    EXPECT_EQ(button->displayedNote(), "Stored note");
    button->trigger()->click();
    EXPECT_EQ(button->content().noteSection()->value(), "Stored note");
    EXPECT_TRUE(button->content().deleteButton()->isVisible());
    button->content().editButton()->click();
    EXPECT_FALSE(button->popover().isShowing()) << "editing closes the popover";
    // Display and editing start from different texts. The popover falls back to the stored note
    // while the editor is empty, but the dialog starts from what the editor holds, here the empty
    // string.
    EXPECT_EQ(edit.openedWith, (std::vector<QString>{""}));
}

TEST_F(FormFieldMoreInfoButtonTest, SavingStoresTheTrimmedNoteAndTheSameNoteAgainCommitsNothing) {
    RecordedEdit edit;
    // The blanks around the answer are trimmed before it reaches the editor, so "  Bring the
    // register \n" is written as "Bring the register".
    edit.answer = "  Bring the register \n";
    FormFieldMoreInfoButton* button = editable(std::nullopt, "Old", edit.dialogs());
    QSignalSpy saved(button, &FormFieldMoreInfoButton::noteSaved);
    button->trigger()->click();
    button->content().editButton()->click();
    EXPECT_EQ(editor->toPlainText(), "Bring the register");
    EXPECT_EQ(saved.count(), 1);

    // Differs from the editor's text only in trailing blanks. The comparison is made on the
    // trimmed note, so noteSaved stays at 1.
    edit.answer = "Bring the register  ";
    button->trigger()->click();
    button->content().editButton()->click();
    EXPECT_EQ(saved.count(), 1) << "the same note commits nothing";

    edit.answer.reset();
    button->trigger()->click();
    button->content().editButton()->click();
    EXPECT_EQ(saved.count(), 1) << "Cancel commits nothing";
    EXPECT_EQ(editor->toPlainText(), "Bring the register");
}

TEST_F(FormFieldMoreInfoButtonTest, ANoteSavedAfterTheButtonWasHiddenIsDropped) {
    // Declared before the dialogs because their function captures it by reference; it gets its
    // value only when editable() returns, which is before anything can press Edit.
    FormFieldMoreInfoButton* button = nullptr;
    FormFieldMoreInfoDialogs dialogs{[&button](QWidget*, const std::optional<QString>&, const QString&) {
                                         // Hides the button while its dialog is still open, then
                                         // answers as if the user had saved. The note must reach
                                         // neither the editor nor noteSaved.
                                         button->hide();
                                         return std::optional<QString>("Late");
                                     },
                                     {}};
    button = editable(std::nullopt, "", dialogs);
    QSignalSpy saved(button, &FormFieldMoreInfoButton::noteSaved);
    button->trigger()->click();
    button->content().editButton()->click();
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(editor->toPlainText(), "");
}

TEST_F(FormFieldMoreInfoButtonTest, CancelInTheDeleteQuestionKeepsTheNoteAndDeleteRemovesIt) {
    FormFieldMoreInfoButton* button = editable(QString("Stored"), "Typed");
    QSignalSpy confirmed(button, &FormFieldMoreInfoButton::deleteConfirmed);
    // The builder card's delete action, with a plain editor.
    QObject::connect(button, &FormFieldMoreInfoButton::deleteConfirmed, editor, [this, button] {
        // Both steps are needed to remove the note: with the editor cleared but "Stored" left in
        // place, the button would fall back to showing the stored note.
        editor->clear();
        button->setMoreInfo(std::nullopt);
    });

    // Arranged before the click, because the question has to be answered while the click is still
    // being handled; the checks after it rely on the answer being in.
    whenModalOpens<QuestionDialog>([](QuestionDialog& question) {
        EXPECT_EQ(question.windowTitle(), "Delete More Info?");
        EXPECT_EQ(question.cancelButton()->text(), "Cancel");
        EXPECT_EQ(question.confirmButton()->text(), "Delete");
        question.cancelButton()->click();
    });
    button->trigger()->click();
    button->content().deleteButton()->click();
    EXPECT_EQ(confirmed.count(), 0);
    // The editor's text wins over the stored note, so "Typed" is shown and not "Stored".
    EXPECT_EQ(button->displayedNote(), "Typed");

    // The first handler served one question only, so the second question needs its own.
    whenModalOpens<QuestionDialog>([](QuestionDialog& question) { question.confirmButton()->click(); });
    button->trigger()->click();
    button->content().deleteButton()->click();
    EXPECT_EQ(confirmed.count(), 1);
    EXPECT_FALSE(button->hasNote());
    EXPECT_EQ(button->trigger()->accessibleName(), "Add More Info");
}

TEST_F(FormFieldMoreInfoButtonTest, ThePopoverIs360Or420WideAndShrinksWithTheWindowDownTo240) {
    // One popover measurement: shellInset is the part of the window's left side taken by the
    // shell, and width is the expected card width.
    struct Case {
        int windowWidth;
        int shellInset;
        bool editable;
        int width;
    };
    // The card gets the window width less the inset and 24 px, capped at 360 read-only and 420
    // editable. So 400 gives 376, and 640 with an inset of 352 gives 640 - 352 - 24 = 264, while
    // 900 with the same inset leaves 524 and is capped at 420. A window of 250 gives 226, so 240
    // does not hold when there is less room than that.
    const std::vector<Case> cases = {
        {800, 0, false, 360}, {800, 0, true, 420}, {400, 0, true, 376}, {300, 0, false, 276},
        {264, 0, true, 240},  {250, 0, true, 226}, {900, 352, true, 420}, {640, 352, true, 264},
    };
    for (const Case& c : cases) {
        test::PopoverWindow window({c.windowWidth, 400});
        ShellPopoverViewportPadding padding(&window.window, QMargins(c.shellInset, 0, 0, 0));
        // This editor and the padding are declared after the window, so they are destroyed first;
        // otherwise the window would try to delete the editor, which lives on the stack.
        QPlainTextEdit note("Count only", &window.window);
        auto* button = new FormFieldMoreInfoButton(QString("Count only"), std::nullopt, c.editable ? &note : nullptr,
                                                   {}, &window.window);
        button->move(c.windowWidth - 60, 20);
        button->show();
        button->trigger()->click();
        EXPECT_EQ(button->popover().cardGeometry().width(), c.width) << c.windowWidth << " " << c.editable;
    }
}

TEST_F(FormFieldMoreInfoButtonTest, TheKeyboardOpensAndClosesThePopoverAndReachesEdit) {
    RecordedEdit edit;
    edit.answer = "From the keyboard";
    FormFieldMoreInfoButton* button = editable(QString("Stored"), "Typed", edit.dialogs());
    button->setFocus();
    // Focus given to the button as a whole lands on its trigger, which is the part that reacts to
    // keys.
    EXPECT_EQ(QApplication::focusWidget(), button->trigger());

    screen.press(Qt::Key_Space);
    ASSERT_TRUE(button->popover().isShowing());
    EXPECT_TRUE(button->popover().isAncestorOf(QApplication::focusWidget())) << "the popover takes the focus";
    // The focus is inside the popover now, not on the trigger, yet Space must still close it and
    // hand the focus back.
    screen.press(Qt::Key_Space);
    EXPECT_FALSE(button->popover().isShowing());
    EXPECT_EQ(QApplication::focusWidget(), button->trigger());

    screen.press(Qt::Key_Return);
    ASSERT_TRUE(button->popover().isShowing());
    screen.press(Qt::Key_Escape);
    EXPECT_FALSE(button->popover().isShowing());
    EXPECT_EQ(QApplication::focusWidget(), button->trigger());

    // One Tab from the freshly opened popover must reach Edit, where Return presses it. The dialog
    // then starts from "Typed", since the editor's text comes before the stored note.
    screen.press(Qt::Key_Enter);
    screen.press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button->content().editButton());
    screen.press(Qt::Key_Return);
    EXPECT_EQ(edit.openedWith, (std::vector<QString>{"Typed"}));
    EXPECT_EQ(editor->toPlainText(), "From the keyboard");
}

TEST_F(FormFieldMoreInfoButtonTest, TheRealEditDialogIsAnsweredFromTheKeyboard) {
    FormFieldMoreInfoButton* button = editable(std::nullopt, "");
    // No dialog functions were passed, so the click on Edit below opens the real dialog, and this
    // handler types into it and submits it.
    whenModalOpens<MoreInfoEditDialog>([](MoreInfoEditDialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        EXPECT_EQ(dialog.focusWidget(), dialog.textField()->input()) << "the note box has the focus";
        QTest::keyClicks(dialog.focusWidget(), "  Sign in at the office ");
        // Ctrl+Return submits the dialog from within the note box; the blanks typed around the
        // text are trimmed on the way to the editor.
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    });
    button->trigger()->click();
    button->content().editButton()->click();
    EXPECT_EQ(editor->toPlainText(), "Sign in at the office");
}

TEST_F(FormFieldMoreInfoButtonTest, SpeaksMalay) {
    TextSetInstaller texts;
    // Chosen before the button is built, so that its very first name is already in Malay.
    texts.use(AppLocale::bahasaMelayu);
    FormFieldMoreInfoButton* button = editable(std::nullopt, "");
    EXPECT_EQ(button->trigger()->accessibleName(), "Tambah Maklumat");
    button->trigger()->click();
    EXPECT_EQ(button->content().editButton()->text(), "Sunting");
    // The popover is still open at this point, so its content is checked after a note has been
    // typed under it, not only after a fresh opening.
    editor->setPlainText("Nota");
    EXPECT_EQ(button->trigger()->accessibleName(), "Butiran");
    EXPECT_EQ(button->content().deleteButton()->text(), "Padam");
    EXPECT_EQ(button->content().noteSection()->label(), "Butiran");
}

// An open popover over a card, read-only and editable.
TEST_F(FormFieldMoreInfoButtonTest, LooksAsDesignedOpenInEachThemeAndLanguage) {
    for (const bool editableButton : {false, true}) {
        for (const test::Look look : test::kAllLooks) {
            const test::InstalledTheme theme(look.dark);
            TextSetInstaller texts;
            texts.use(test::localeOf(look.malay));
            QWidget window;
            window.setAutoFillBackground(true);
            // The editable popover also carries Edit and Delete, and its window is 40 px taller.
            window.resize(520, editableButton ? 330 : 290);
            QPlainTextEdit note(&window);
            // The editor is there only to make the button editable. Hidden, it stays out of the
            // image, and as it is empty the popover shows the stored note.
            note.hide();
            auto* button = new FormFieldMoreInfoButton(
                QString("Mark a student late when they arrive after 8:00. A note from home counts as present."),
                QString("Morning roll call"), editableButton ? &note : nullptr, {}, &window);
            button->move(440, 24);
            window.show();
            QApplication::setActiveWindow(&window);
            button->trigger()->click();
            QApplication::processEvents();
            const QString name = editableButton ? "more_info_popover_editable" : "more_info_popover_read_only";
            EXPECT_TRUE(test::matchesThemedReference(window.grab().toImage(), name, look.dark, look.malay));
        }
    }
}

}  // namespace
}  // namespace form_field_more_info_button_test
}  // namespace sk
