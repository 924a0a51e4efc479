/*
 * Drives the fields list block mostly by keyboard and checks what it sends to its host in the
 * builder, fill and locked modes. In the builder, adding, removing and relabelling rows sends new
 * options, while in the fill, answers and notes send a whole new value. The fixture hands each
 * change back to the block, so later steps in a test work on the result of earlier ones. Dialog
 * answers and clipboard text have to be set before the keys that use them.
 */
#include "features/fill/fields_list/fields_list_block_fixture.h"

#include "domain/common/json_reader.h"
#include "features/fill/class_selector/class_selector_bulk_edit_dialog.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "features/fill/class_selector/placeholder_note_images.h"
#include "features/fill/fields_list/fields_list_open_rows.h"
#include "ui/widgets/reorder/reorderable_compact_wrap.h"
#include "ui/widgets/text/app_text_field.h"

#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace fields_list_block_test {
namespace {

const char* const kThreeRows = R"({"version":1,"fieldType":"attendance","label":"Done","items":[)"
                               R"({"id":"r1","label":"Reading"},{"id":"r2","label":"Writing"},)"
                               R"({"id":"r3","label":"Counting"}]})";
const char* const kTwoRows = R"({"version":1,"fieldType":"numeric","items":[)"
                             R"({"id":"r1","label":"Reading"},{"id":"r2","label":"Writing"}]})";

QStringList labelsOf(const Json& options) {
    QStringList labels;
    for (const Json& item : options.at("items")) labels << QString::fromStdString(item.at("label").get<std::string>());
    return labels;
}

class FieldsListBlockTest : public test::FieldsListBlockFixture, public ::testing::Test {
protected:
    QString noteOf(const Json& payload, const char* itemId) {
        const Json& notes = payload.at("notesByItemId");
        // The dash stands for a missing entry, which tells a removed note from one stored as empty
        // text.
        return notes.contains(itemId) ? QString::fromStdString(notes.at(itemId).get<std::string>()) : QStringLiteral("-");
    }
    // The keys go straight to the header rather than through press. The dialogs run while Return
    // is handled, so a test has to queue its answers on env.desktop before calling this.
    void openTheBulkEditFromTheKeyboard() {
        ClassSelectorTableHeader& header = table().tableHeader();
        header.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&header, Qt::Key_Right);
        QTest::keyClick(&header, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(FieldsListBlockTest, InTheBuilderInsertAddsTheNextListItemOnceAndNeverSendsAValue) {
    show(kThreeRows, FieldDisplayMode::builder);
    focusLabel(0);
    press(Qt::Key_Insert);
    ASSERT_EQ(optionChanges.size(), 1u);
    // A reference into the recorded changes: another option change could move the vector's
    // elements and leave it dangling. The size check at the end confirms that there was none.
    const Json& items = optionChanges.front().at("items");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items.at(3).at("label"), "List Item 4");
    EXPECT_EQ(items.at(3).at("sortOrder"), 3);
    EXPECT_EQ(model().rowCount(), 4);
    EXPECT_EQ(numberShown(3), "4.");
    EXPECT_EQ(table().currentIndex().row(), 3) << "the new row is the current one";
    // A value typed in the builder stays in the block.
    focusLabel(3);
    // Right steps from the label to the answer cell, where Space turns the attendance answer to
    // true.
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(block->controller().valueOf(items.at(3).at("id").get<std::string>().c_str()), Json(true));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(optionChanges.size(), 1u);
}

TEST_F(FieldsListBlockTest, ARowAddedAfterARemovalNeverTakesTheRemovedRowsId) {
    show(kThreeRows, FieldDisplayMode::builder);
    focusLabel(2);
    press(Qt::Key_Delete);
    ASSERT_EQ(model().rowCount(), 2);
    press(Qt::Key_Insert);
    ASSERT_EQ(model().rowCount(), 3);
    // The label counts the rows, so with two left the new one is List Item 3 again. Its id has to
    // be new all the same, because values and notes are stored by id and an old answer to r3 would
    // otherwise show up on this row.
    EXPECT_EQ(labelShown(2), "List Item 3");
    EXPECT_NE(model().rows().at(2).student.id, "r3");
    EXPECT_TRUE(model().rows().at(2).student.id.startsWith("fields-list-item-"));
}

TEST_F(FieldsListBlockTest, RemovingTheSecondOfTwoLeavesOneRowNumberedOneAndTheLastCannotGo) {
    show(kTwoRows, FieldDisplayMode::builder);
    focusLabel(1);
    EXPECT_TRUE(block->removeRowButton()->isEnabled());
    press(Qt::Key_Delete);
    ASSERT_EQ(model().rowCount(), 1);
    EXPECT_EQ(numberShown(0), "1.");
    EXPECT_EQ(labelShown(0), "Reading");
    EXPECT_FALSE(block->removeRowButton()->isEnabled());
    // With one row left, Delete does nothing: the count of option changes below stays at the one
    // from the first removal.
    press(Qt::Key_Delete);
    EXPECT_EQ(model().rowCount(), 1);
    EXPECT_EQ(optionChanges.size(), 1u);
}

TEST_F(FieldsListBlockTest, F2RelabelsWithEnterKeepsTheLabelWhenBlankAndEscapeCancels) {
    show(kThreeRows, FieldDisplayMode::builder);
    focusLabel(1);
    press(Qt::Key_F2);
    FieldsListLabelEditor* editor = block->openRows().labelEditorOf("r2");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->field()->text(), "Writing");
    EXPECT_TRUE(editor->field()->input()->hasFocus());
    // Selecting everything first makes the typed text replace the old label instead of adding to
    // it.
    press(Qt::Key_A, Qt::ControlModifier);
    type("   ");
    press(Qt::Key_Return);
    EXPECT_TRUE(optionChanges.empty()) << "a blank label keeps the old one";
    EXPECT_EQ(labelShown(1), "Writing");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(table().hasFocus());

    // Enter gave the focus back to the table with the same row current, so F2 opens the editor of
    // r2 again without another focusLabel.
    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
    type(" Spelling ");
    press(Qt::Key_Escape);
    EXPECT_TRUE(optionChanges.empty());
    EXPECT_EQ(labelShown(1), "Writing");

    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
    // The spaces around the text are cut off when Enter accepts it: " Spelling " is stored as
    // "Spelling".
    type(" Spelling ");
    press(Qt::Key_Return);
    ASSERT_EQ(optionChanges.size(), 1u);
    EXPECT_EQ(labelsOf(optionChanges.back()), QStringList({"Reading", "Spelling", "Counting"}));
    EXPECT_EQ(labelShown(1), "Spelling");
}

TEST_F(FieldsListBlockTest, TheRowButtonsAreReachedWithTabAndWorkOnTheCurrentRow) {
    show(kThreeRows, FieldDisplayMode::builder);
    focusLabel(0);
    block->addRowButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(model().rowCount(), 4);
    press(Qt::Key_Tab);  // from the table's new current row back to the buttons
    // Remove works on the table's current row, which is still the one just added, so the three
    // original labels are left.
    block->removeRowButton()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(model().rowCount(), 3);
    EXPECT_EQ(labelsOf(optionChanges.back()), QStringList({"Reading", "Writing", "Counting"}));
}

TEST_F(FieldsListBlockTest, ANoteIsSentAsTypedAndANoteOfSpacesRemovesIt) {
    show(kThreeRows, FieldDisplayMode::fill);
    focusLabel(0);
    // Return on a label opens the row's note and moves the focus into its editor, which is why
    // type needs no further setup.
    press(Qt::Key_Return);
    ClassSelectorStudentNoteRow* note = block->openRows().noteOf("r1");
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(note->editor()->input()->hasFocus());
    EXPECT_EQ(note->editor()->decoration().labelText, "Notes");
    // The note is sent with its spaces, unlike a label, which is trimmed.
    type("  a ");
    EXPECT_EQ(noteOf(lastChange(), "r1"), "  a ");
    EXPECT_TRUE(model().hasNote(0)) << "the label is semi-bold and its mark filled";
    EXPECT_FALSE(lastChange().at("inputStatesByItemId").contains("r1")) << "notes touch no input state";
    press(Qt::Key_A, Qt::ControlModifier);
    // A note of nothing but spaces loses its entry in notesByItemId, so noteOf gives the dash and
    // the mark goes away.
    type("   ");
    EXPECT_EQ(noteOf(lastChange(), "r1"), "-");
    EXPECT_FALSE(model().hasNote(0));
    EXPECT_EQ(lastChange().at("version"), 1);
}

TEST_F(FieldsListBlockTest, TheKeysOfTheStudentTableAnswerEveryRowAndEachChangeIsSentAtOnce) {
    show(kTwoRows, FieldDisplayMode::fill);
    focusLabel(0);
    press(Qt::Key_Tab);  // the first answer cell
    type("7");
    press(Qt::Key_Return);  // ends the edit
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(lastChange().at("valuesByItemId").at("r1"), Json(7));
    EXPECT_EQ(lastChange().at("inputStatesByItemId").at("r1").at("touched"), true);
    // Only growth is checked against this count, so the number of changes that one edit sends is
    // left open.
    const auto sent = changes.size();
    press(Qt::Key_Down);
    type("9");
    press(Qt::Key_Return);
    EXPECT_GT(changes.size(), sent);
    EXPECT_EQ(lastChange().at("valuesByItemId").at("r2"), Json(9));
    // Each change carries the whole value, so the answer of r1 has to be there still when r2 is
    // sent.
    EXPECT_EQ(lastChange().at("valuesByItemId").at("r1"), Json(7));
}

TEST_F(FieldsListBlockTest, APastedColumnAnswersTheRowsInOneChangeAndCopiesBack) {
    show(kTwoRows, FieldDisplayMode::fill);
    // The line break at the end closes the second line and does not start a third: two lines
    // answer two rows, and copying gives the text back without it.
    env.desktop.setClipboardText("4\n5\n");
    focusLabel(0);
    press(Qt::Key_Tab);
    press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(lastChange().at("valuesByItemId"), Json::parse(R"({"r1":4,"r2":5})"));
    const int answers = model().firstAnswerColumn();
    table().selectionModel()->select(QItemSelection(model().index(0, answers), model().index(1, answers)),
                                     QItemSelectionModel::Select);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(env.desktop.clipboardText(), "4\n5");
}

TEST_F(FieldsListBlockTest, LockedReadsOnlyButItsNotesStillOpen) {
    show(kThreeRows, FieldDisplayMode::locked,
         Json::parse(R"({"valuesByItemId":{"r1":true},"notesByItemId":{"r1":"Fluent"},"gone":1})"));
    EXPECT_FALSE(model().isEditable());
    EXPECT_FALSE(block->addRowButton()->isVisible());
    focusLabel(0);
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(block->controller().valueOf("r1"), Json(true));
    // Back to the label first, because Return opens the note from there.
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    ClassSelectorStudentNoteRow* note = block->openRows().noteOf("r1");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->editor()->text(), "Fluent");
    EXPECT_FALSE(note->isEditable());
    EXPECT_TRUE(changes.empty());
}

TEST_F(FieldsListBlockTest, ClearOnAttendanceSetsEveryRowFalseAndTouched) {
    show(kThreeRows, FieldDisplayMode::fill, Json::parse(R"({"valuesByItemId":{"r2":true}})"));
    QString title, question;
    // The handler stands in for the user: it reads the title while the dialog is open, and the
    // result it returns acts as a press on Clear.
    env.desktop.answerModal([&title](QDialog& dialog) {
        title = dialog.windowTitle();
        return ClassSelectorBulkEditDialog::clearResult;
    });
    openTheBulkEditFromTheKeyboard();
    EXPECT_EQ(title, "Set \"Done\" for all list items");
    // All three rows arrive in one change. Only r2 had an answer before, so r1 and r3 go from no
    // entry to a stored false.
    ASSERT_EQ(changes.size(), 1u);
    for (const char* id : {"r1", "r2", "r3"}) {
        EXPECT_EQ(lastChange().at("valuesByItemId").at(id), Json(false)) << id;
        EXPECT_EQ(lastChange().at("inputStatesByItemId").at(id).at("touched"), true) << id;
    }
}

TEST_F(FieldsListBlockTest, OnlyApplyToUnansweredListItemsWithEveryRowAnsweredSendsNothing) {
    show(kThreeRows, FieldDisplayMode::fill, Json::parse(R"({"valuesByItemId":{"r1":true,"r2":true,"r3":true}})"));
    QString question, only;
    // Answers are used in the order they are queued: the first accepts the bulk edit dialog, the
    // second meets the question that follows. The cast below depends on that order.
    env.desktop.answerModal(int(QDialog::Accepted));
    env.desktop.answerModal([&](QDialog& dialog) {
        question = dialog.windowTitle();
        only = static_cast<ClassSelectorBulkApplyModeDialog&>(dialog).onlyUnansweredButton()->text();
        return ClassSelectorBulkApplyModeDialog::onlyUnansweredResult;
    });
    openTheBulkEditFromTheKeyboard();
    EXPECT_EQ(question, "There are list items with answers already");
    EXPECT_EQ(only, "Only Apply To Unanswered List Items");
    EXPECT_TRUE(changes.empty());
}

TEST_F(FieldsListBlockTest, TheBuilderShowsPlaceholderImagesUnderAnOpenNoteAndANewCountResetsTheirOrder) {
    show(R"({"version":1,"fieldType":"text","allowRowNote":true,"allowNoteImageAttachments":true,)"
         R"("maxNoteImageAttachments":3,"items":[{"id":"r1","label":"Reading"}]})",
         FieldDisplayMode::builder);
    focusLabel(0);
    press(Qt::Key_Return);
    PlaceholderNoteImageRow* images = block->openRows().placeholdersOf("r1");
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->order(), QList<int>({0, 1, 2}));
    ASSERT_NE(images->wrap()->handleAt(0), nullptr);
    images->wrap()->handleAt(0)->setFocus(Qt::TabFocusReason);
    // Alt+Right moves the focused image one place to the right. The order lists the images' first
    // positions, so 0, 1, 2 becomes 1, 0, 2 and image 0 now sits at position 1.
    press(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(images->order(), QList<int>({1, 0, 2}));
    EXPECT_EQ(images->wrap()->itemAt(1)->objectName(), "fields-list-preview-note-image-0");
    // Sets the inputs directly, as a host with edited options would. Going from 3 images to 2
    // drops the moved order and starts again at 0, 1, in the same row widget.
    Json options = field.options;
    options["maxNoteImageAttachments"] = 2;
    FieldsListBlockInputs inputs = block->controller().inputs();
    inputs.field.options = options;
    block->setInputs(std::move(inputs));
    QCoreApplication::processEvents();
    EXPECT_EQ(images->order(), QList<int>({0, 1}));
}

}  // namespace
}  // namespace fields_list_block_test
}  // namespace sk
