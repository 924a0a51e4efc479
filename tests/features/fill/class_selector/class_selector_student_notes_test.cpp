/*
 * Checks the notes a class selector keeps about each student, driven by key presses on the table
 * and by changes made straight to the fill. Editable cases go through fillFor, which stores a
 * class, starts a fill and hosts the block; the read-only case builds its own args and hosts
 * those. The tests then compare the places that must agree: the note row's widgets, the model's
 * note marks and the stored state. Notes are keyed by student id while the table is driven by row
 * number, so the tests count on ids.at(n) being row n.
 */
#include "features/fill/class_selector/class_selector_block_fixture.h"
#include "features/fill/class_selector/class_selector_student_note_row.h"
#include "features/fill/class_selector/class_selector_student_notes.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_student_notes_test {
namespace {

using test::fieldOf;
using test::templateOf;

// The blanks around "Reading" are there on purpose: the editor's label is expected without them,
// so the option has to be trimmed on its way.
const char* const kNotedMarks = R"({"version":3,"fieldType":"numeric","label":"Score","noteLabel":" Reading "})";

class ClassSelectorStudentNotesTest : public test::ClassSelectorBlockFixture {
protected:
    // "Aina", "Badrul" and "Chong" chosen on a fill of this class selector.
    QStringList fillFor(const char* options) {
        const QStringList ids = storeStudents("c1", {"Aina", "Badrul", "Chong"});
        start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector, options)}));
        fill().selectClass("c1");
        hostFill(560, 900);
        // ASSERT cannot be used in a function that returns a value, so a list that never fills is
        // recorded as a failure and the test still runs on.
        EXPECT_TRUE(listsRows(3));
        return ids;
    }
    ClassSelectorStudentNoteRow* noteOf(const QString& studentId) { return block->notes().noteOf(studentId); }
    // False both for a row that was never made and for one that is hidden, so it can be polled
    // before a note opens and after it closes.
    bool showsNote(const QString& studentId) {
        ClassSelectorStudentNoteRow* note = noteOf(studentId);
        return note && note->isVisible();
    }
    // Goes through noteOf without a null check, so call it only once showsNote has held for that
    // student.
    QPlainTextEdit* editorOf(const QString& studentId) { return noteOf(studentId)->editor()->plainTextEdit(); }
    // The table's focus on the student's name.
    void focusName(int row) {
        table().setFocus();
        table().setCurrentIndex(model().index(row, ClassSelectorStudentTableModel::nameColumn));
    }
};

TEST_F(ClassSelectorStudentNotesTest, EnterOnANameOpensItsNoteUnderItTypingWritesTheFillAndTabLeaves) {
    const QStringList ids = fillFor(kNotedMarks);
    EXPECT_TRUE(model().columns().noteMarks);
    focusName(1);
    QTest::keyClick(&table(), Qt::Key_Return);
    // The row appears only as events are processed. The wait is an ASSERT because the lines after
    // it use the note's pointer.
    ASSERT_TRUE(settleUntil([&] { return showsNote(ids.at(1)); }));
    EXPECT_TRUE(state().expandedNoteRows.contains(ids.at(1)));
    EXPECT_FALSE(showsNote(ids.at(0)));

    // Under its student's line, across the table; the rows after it move down.
    ClassSelectorStudentNoteRow* note = noteOf(ids.at(1));
    EXPECT_EQ(note->parentWidget(), table().viewport());
    // The note is a child of the viewport, so its y and visualRect share one coordinate system and
    // can be compared directly.
    EXPECT_GE(note->y(), table().visualRect(model().index(1, 1)).top() + table().rowHeight());
    EXPECT_EQ(note->width(), table().viewport()->width());
    // QRect::bottom() is the last pixel row inside the note, so a next row that starts right below
    // it passes.
    EXPECT_GE(table().rowViewportPosition(2), note->geometry().bottom());
    EXPECT_EQ(note->editor()->decoration().labelText, "Reading");
    EXPECT_EQ(note->editor()->decoration().hintText, "Add notes about this student...");

    // Opening a note also hands it the keyboard, a moment later; nothing in the test sets this
    // focus itself.
    ASSERT_TRUE(settleUntil([&] { return QApplication::focusWidget() == editorOf(ids.at(1)); }));
    QTest::keyClicks(editorOf(ids.at(1)), "Reads well");
    EXPECT_EQ(state().studentNotes.value(ids.at(1)), "Reads well");
    EXPECT_TRUE(model().hasNote(1));
    EXPECT_FALSE(model().hasNote(0));

    // By default a QPlainTextEdit takes Tab as text. The two checks show that the key moves the
    // focus and leaves no tab character behind.
    QTest::keyClick(editorOf(ids.at(1)), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), editorOf(ids.at(1)));
    EXPECT_EQ(editorOf(ids.at(1))->toPlainText(), "Reads well");

    // The same key closes an open note. The focus has to go back to the name first, since Tab
    // moved it elsewhere.
    focusName(1);
    QTest::keyClick(&table(), Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return !showsNote(ids.at(1)); }));
    EXPECT_FALSE(state().expandedNoteRows.contains(ids.at(1)));
    // Row 0 was never opened, so its height is the measure for row 1 having given back all the
    // space of the note.
    EXPECT_EQ(table().verticalHeader()->sectionSize(1), table().verticalHeader()->sectionSize(0));
    // Closed, the note stays in the fill.
    EXPECT_EQ(state().studentNotes.value(ids.at(1)), "Reads well");
}

TEST_F(ClassSelectorStudentNotesTest, ANoteChangedFromOutsideShowsWithTheCaretAtItsEnd) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"numeric"})");
    fill().setStudentNoteRowExpanded(ids.at(0), true);
    ASSERT_TRUE(settleUntil([&] { return showsNote(ids.at(0)); }));
    EXPECT_EQ(noteOf(ids.at(0))->editor()->decoration().labelText, "Notes (Optional)");
    fill().updateStudentNote(ids.at(0), "Late twice this week");
    ASSERT_TRUE(settleUntil([&] { return editorOf(ids.at(0))->toPlainText() == "Late twice this week"; }));
    // setPlainText alone leaves the cursor at position 0, so a caret at the end takes a step of
    // its own after the text is replaced.
    EXPECT_EQ(editorOf(ids.at(0))->textCursor().position(), QString("Late twice this week").size());
    // Blanks only are no note: the fill drops them, and the field empties.
    editorOf(ids.at(0))->setPlainText("   ");
    ASSERT_TRUE(settleUntil([&] { return editorOf(ids.at(0))->toPlainText().isEmpty(); }));
    EXPECT_FALSE(state().studentNotes.contains(ids.at(0)));
}

TEST_F(ClassSelectorStudentNotesTest, NotesOffShowNoMarksAndOpenNothing) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"numeric","allowStudentNote":false})");
    EXPECT_FALSE(model().columns().noteMarks);
    focusName(0);
    QTest::keyClick(&table(), Qt::Key_Return);
    // There is no condition to wait for when nothing should happen; one round of events gives a
    // note the chance to open. The check after it asks for no row at all, not for a hidden one.
    QCoreApplication::processEvents();
    EXPECT_EQ(noteOf(ids.at(0)), nullptr);
    EXPECT_FALSE(state().expandedNoteRows.contains(ids.at(0)));
}

TEST_F(ClassSelectorStudentNotesTest, AReadOnlyBlockStartsWithItsNotedRowsOpenAndOpeningOthersWritesNothing) {
    ClassSelectorBlockArgs args;
    args.field = fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"numeric"})");
    args.className = QStringLiteral("5 Bestari");
    for (const char* name : {"Aina", "Badrul"}) {
        Student student;
        // The name serves as id too, so notes can be looked up by "Aina" and "Badrul".
        student.id = name;
        student.displayName = name;
        args.students.append(student);
    }
    // Badrul's note holds blanks only and so counts as none: his row starts closed and carries no
    // mark, while Aina's starts open.
    args.studentNotes = {{"Aina", "Brought her library book back"}, {"Badrul", "  "}};
    host(std::move(args));
    ASSERT_TRUE(listsRows(2));
    ASSERT_TRUE(settleUntil([&] { return showsNote("Aina"); }));
    EXPECT_FALSE(showsNote("Badrul"));
    EXPECT_EQ(editorOf("Aina")->toPlainText(), "Brought her library book back");
    EXPECT_TRUE(editorOf("Aina")->isReadOnly());
    EXPECT_TRUE(model().hasNote(0));
    EXPECT_FALSE(model().hasNote(1));

    focusName(1);
    QTest::keyClick(&table(), Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return showsNote("Badrul"); }));
    QTest::keyClicks(editorOf("Badrul"), "typed");
    // Trimmed, because the stored blanks may stand in the editor; what matters is that "typed" did
    // not get in.
    EXPECT_TRUE(editorOf("Badrul")->toPlainText().trimmed().isEmpty());
    EXPECT_EQ(block->controller().args().studentNotes.value("Aina"), "Brought her library book back");
    focusName(0);
    QTest::keyClick(&table(), Qt::Key_Return);
    ASSERT_TRUE(settleUntil([&] { return !showsNote("Aina"); }));
    EXPECT_EQ(drafts->saves, 0);
}

}  // namespace
}  // namespace class_selector_student_notes_test
}  // namespace sk
