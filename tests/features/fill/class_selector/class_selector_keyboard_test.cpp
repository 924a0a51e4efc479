/*
 * Works the student table with keys, input method events and the mouse, and checks the stored
 * answers, the cursor, the focus and what is painted. A test stores a class, shows it in a fill,
 * tabs in from the search field, and then sends keys to whatever has the focus. Focus and the
 * table's current cell are therefore the state that carries from one step to the next, and steps
 * that open or close a popup wait for the focus to settle before going on. Typed text is stored as
 * it is typed, while the edit remembers the answer it began with for Escape.
 */
#include "domain/common/json_reader.h"
#include "features/fill/class_selector/cells/chooser_editors.h"
#include "features/fill/class_selector/cells/text_cell_editor.h"
#include "features/fill/class_selector/class_selector_block_fixture.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "features/fill/class_selector/focused_keys.h"
#include "ui/class_selector/star_choices_menu.h"
#include "ui/fields/date_time_picker_dialog.h"
#include "ui/popover/anchor_choice_list.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QInputMethodEvent>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace class_selector_keyboard_test {
namespace {

using test::fieldOf;
using test::templateOf;

// The key helpers name no target widget, so a test must have the focus in the right place before
// it types or presses anything.
class ClassSelectorKeyboardTest : public test::ClassSelectorBlockFixture, public test::FocusedKeys {
protected:
    // A class of `count` students, chosen on a fill of this class selector and listed.
    QStringList fillFor(const char* options, int count) {
        QStringList names;
        for (int index = 1; index <= count; ++index) names << QStringLiteral("Student %1").arg(index, 2, 10, QLatin1Char('0'));
        const QStringList ids = storeStudents("c1", names);
        start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector, options)}));
        fill().selectClass("c1");
        hostFill(560, 600);
        // Rows are awaited here so that a test can index into the model at once. It is an EXPECT
        // because the function returns a value.
        EXPECT_TRUE(listsRows(count));
        return ids;
    }
    Json answerOf(const QString& studentId, const QString& fieldId = QStringLiteral("field")) {
        return fill().getStudentValue(studentId, fieldId);
    }
    // Tab from the search field into the table (through the sort headings, where there are any).
    void tabIntoTable() {
        block->studentList()->searchField()->input()->setFocus();
        press(Qt::Key_Tab);
        // Headings that can sort are a stop of their own between the search field and the table,
        // which takes a second Tab. The ASSERT below stops this helper but not the calling test.
        if (QApplication::focusWidget() == &table().tableHeader()) press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &table());
    }
};

TEST_F(ClassSelectorKeyboardTest, AClassOfThirtyIsFilledByKeysAloneAndTheDraftKeepsIt) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"numeric"})", 30);
    tabIntoTable();
    // Tabbing in lands on the first student's answer, not on the number or the name, so typing can
    // start right away.
    ASSERT_EQ(table().currentIndex(), model().index(0, model().firstAnswerColumn()));
    for (int row = 0; row < 30; ++row) {
        // Row 0 gets 60 and row 29 gets 89. The loop never sets the cursor: if Enter failed to
        // move down by exactly one row, the answers would land on the wrong students.
        type(QString::number(60 + row));
        press(Qt::Key_Return);  // ends the edit and moves down
    }
    for (int row = 0; row < 30; ++row) EXPECT_EQ(answerOf(ids.at(row)), Json(60 + row)) << row;

    // Moves the test's timers on by 1.5 seconds, enough for the autosave to run without real
    // waiting.
    timers.advanceMilliseconds(1500);
    ASSERT_TRUE(state().lastSavedAt.has_value());
    const auto draft = layer->formDrafts().getByTemplateId("t1");
    ASSERT_TRUE(draft.isSuccess() && draft.value().has_value());
    // The stored draft is read rather than the state in memory. It is keyed by student and then by
    // the id of the class selector field, "cs", and the last student must have 60 + 29 = 89.
    EXPECT_EQ(jsonMember(jsonMember(draft.value()->valuesByStudentId, ids.at(29).toStdString().c_str()), "cs"), Json(89));
}

TEST_F(ClassSelectorKeyboardTest, APastedThirtyLineColumnIsStoredInOneWriteAndItsMisfitsAreCountedOnce) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"numeric","settings":{"allowDecimal":false}})", 30);
    QStringList lines;
    // The fifth line is a word that a numeric column can't take. The others are even whole
    // numbers, as decimals are switched off.
    for (int row = 0; row < 30; ++row) lines << (row == 4 ? QStringLiteral("absent") : QString::number(row * 2));
    // The line break at the end must not count as a further line: the message below speaks of one
    // misfit, not two.
    env.desktop.setClipboardText(lines.join('\n') + "\n");
    tabIntoTable();
    QSignalSpy changes(&fill(), &ProviderState::changed);
    press(Qt::Key_V, Qt::ControlModifier);
    // Thirty lines make one change of the state, so listeners are told once and not once for each
    // row.
    EXPECT_EQ(changes.count(), 1);
    for (int row = 0; row < 30; ++row) {
        // The misfit leaves its own row empty and doesn't shift the lines after it: row 5 still
        // gets 10.
        if (row == 4)
            EXPECT_TRUE(answerOf(ids.at(row)).is_null());
        else
            EXPECT_EQ(answerOf(ids.at(row)), Json(row * 2)) << row;
    }
    ASSERT_TRUE(env.host.state().active.has_value());
    EXPECT_EQ(env.host.state().active->request.message, "1 line could not be pasted into this column.");

    // The column copies back as it was pasted, one text per line.
    table().setCurrentIndex(model().index(0, model().firstAnswerColumn()));
    // Selects the whole column of 30 rows, with the cursor left on its first cell.
    table().selectionModel()->select(QItemSelection(model().index(0, model().firstAnswerColumn()),
                                                    model().index(29, model().firstAnswerColumn())),
                                     QItemSelectionModel::Select);
    press(Qt::Key_C, Qt::ControlModifier);
    // The row that took no value copies back as an empty line, which keeps the following lines on
    // their rows. The copied text has no line break at the end, unlike the text that was pasted.
    lines[4].clear();
    EXPECT_EQ(env.desktop.clipboardText(), lines.join('\n'));
}

TEST_F(ClassSelectorKeyboardTest, TabWalksTheSlotsOfTheOlderTableAndSpaceTicksACheckBox) {
    // Options without a version, holding slots, give a table with one answer column per slot. The
    // slot's name then serves as the id of the answer.
    const QStringList ids = fillFor(R"({"slotA":{"type":"textInput","label":"Remark"},"slotB":{"type":"checkbox"}})", 2);
    tabIntoTable();
    type("Good");
    press(Qt::Key_Tab);  // to slot B of the same student
    EXPECT_EQ(table().currentIndex(), model().index(0, model().firstAnswerColumn() + 1));
    press(Qt::Key_Space);
    press(Qt::Key_Tab);  // to slot A of the next student
    EXPECT_EQ(table().currentIndex(), model().index(1, model().firstAnswerColumn()));
    // Back to the check box of the first student, which is ticked by now. Two presses of Space
    // turn it off and on again, so it reads true, and the third one leaves it false.
    press(Qt::Key_Backtab);
    press(Qt::Key_Space);
    press(Qt::Key_Space);
    // The remark was never ended with Enter. Leaving the cell by Tab has to keep it.
    EXPECT_EQ(answerOf(ids.at(0), "slotA"), Json("Good"));
    EXPECT_EQ(answerOf(ids.at(0), "slotB"), Json(true));  // ticked, then twice more
    press(Qt::Key_Space);
    EXPECT_EQ(answerOf(ids.at(0), "slotB"), Json(false));
}

// Counts the paints of the widgets it watches.
class PaintCount final : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // Returning false lets the widget handle the event as usual, so watching doesn't change
        // what is painted.
        return false;
    }
};

TEST_F(ClassSelectorKeyboardTest, EditsByKeysAcrossColumnsPaintTheCellsButNotTheHeadings) {
    fillFor(R"({"slotA":{"type":"textInput","label":"Remark"},"slotB":{"type":"checkbox"}})", 2);
    tabIntoTable();
    // Paints still pending from the set-up are worked off before the counters are installed, or
    // they would be counted as caused by the edits.
    QApplication::processEvents();
    PaintCount headings;
    PaintCount cells;
    // The heading is watched both as a frame and as a viewport, since a scroll area paints its
    // content in the viewport and a repaint of either would count.
    table().tableHeader().installEventFilter(&headings);
    table().tableHeader().viewport()->installEventFilter(&headings);
    table().viewport()->installEventFilter(&cells);
    type("Good");
    press(Qt::Key_Tab);  // to the check box of the same student
    press(Qt::Key_Space);
    press(Qt::Key_Tab);  // to the remark of the next student
    QApplication::processEvents();
    EXPECT_EQ(table().currentIndex(), model().index(1, model().firstAnswerColumn()));
    // Guards the zero below: if nothing had been painted at all, the headings would pass for the
    // wrong reason.
    EXPECT_GT(cells.count, 0);
    EXPECT_EQ(headings.count, 0);
}

// A table narrower than its columns scrolls across to the cell the cursor reaches, by Tab or
// an arrow, and no further than it needs to show that cell whole.
TEST_F(ClassSelectorKeyboardTest, AMoveOfTheCursorScrollsANarrowTableAcrossToShowTheCellItReaches) {
    fillFor(R"({"slotA":{"type":"textInput","label":"Remark"},"slotB":{"type":"checkbox"}})", 3);
    // Makes the page too narrow for the four columns. The ASSERT below confirms that there really
    // is something to scroll.
    page->resize(230, 600);
    QApplication::processEvents();
    QScrollBar* across = table().horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    // visualRect is in viewport coordinates, so a cell is whole when its left edge is not negative
    // and its right edge lies inside the viewport's width.
    const auto wholeInView = [&] {
        const QRect cell = table().visualRect(table().currentIndex());
        return cell.left() >= 0 && cell.right() < table().viewport()->width();
    };
    tabIntoTable();
    EXPECT_TRUE(wholeInView()) << "the first slot";
    const int first = across->value();
    press(Qt::Key_Tab);
    EXPECT_EQ(table().currentIndex(), model().index(0, model().columnCount() - 1));
    EXPECT_TRUE(wholeInView()) << "the last slot";
    EXPECT_GT(across->value(), first);
    const int last = across->value();
    // Moving down keeps the column, which is already in view, so the sideways position must not
    // change at all.
    press(Qt::Key_Down);
    EXPECT_EQ(across->value(), last) << "down the same column";
    // From the last slot, column 3, three steps to the left pass the first slot and the name and
    // end on the number, column 0. Showing it whole means scrolling all the way back.
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(table().currentIndex(), model().index(1, ClassSelectorStudentTableModel::numberColumn));
    EXPECT_TRUE(wholeInView()) << "the number";
    EXPECT_EQ(across->value(), 0);
}

// What the window shows of the table after edits by keys, moves of the cursor and the mouse over
// the cells (the window's picture as the screen holds it, every repaint painted into it) is what a
// whole new paint of the window shows there: each repaint covers wherever a cell's look changed.
class ClassSelectorRepaintTest : public ClassSelectorKeyboardTest, public ::testing::WithParamInterface<const char*> {
protected:
    void expectShownAsPaintedAnew(const char* after) {
        // Pending repaints have to reach the window first. Otherwise the picture it holds would be
        // out of date for a harmless reason.
        QApplication::processEvents();
        QWidget* cells = table().viewport();
        const QRect inWindow(cells->mapTo(page.get(), QPoint(0, 0)), cells->size());
        const auto part = [&](const QPixmap& window) {
            // Cuts out the area of the cells and brings both pictures to one pixel format, so that
            // the comparison sees differences in colour and not in storage.
            return window.toImage().copy(inWindow).convertToFormat(QImage::Format_RGB32);
        };
        // grabWindow takes the picture as partial repaints have left it, while grab paints the
        // page anew into a pixmap. An area that a repaint missed differs between the two.
        EXPECT_TRUE(part(page->screen()->grabWindow(page->winId())) == part(page->grab())) << "after " << after;
    }
};

// The same keys run on each form, so a letter or a Space may do different things, or nothing,
// depending on the field type. That doesn't matter, as the comparison asks for no particular
// answer. It is repeated after each group of steps so that a failure names the group.
TEST_P(ClassSelectorRepaintTest, TheWindowShowsWhatAWholeNewPaintShows) {
    fillFor(GetParam(), 4);
    tabIntoTable();
    expectShownAsPaintedAnew("tabbing in");
    type("Abc");
    press(Qt::Key_Left);
    press(Qt::Key_Left, Qt::ShiftModifier);
    expectShownAsPaintedAnew("typing and selecting");
    press(Qt::Key_Return);
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    expectShownAsPaintedAnew("an edit ended and the next cell answered");
    press(Qt::Key_Escape);
    press(Qt::Key_Down);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    expectShownAsPaintedAnew("moves of the cursor");
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Right, Qt::ShiftModifier);
    expectShownAsPaintedAnew("a selection across cells");
    press(Qt::Key_Up);
    press(Qt::Key_Right);
    expectShownAsPaintedAnew("moves of the cursor after a selection across cells");
    // Selects the last row's answer without moving the cursor, then moves the cursor elsewhere.
    // The cell that loses its selection is neither the old nor the new current cell, yet it must
    // be repainted too.
    table().selectionModel()->select(model().index(3, model().firstAnswerColumn()), QItemSelectionModel::Select);
    table().setCurrentIndex(model().index(2, model().firstAnswerColumn()));
    expectShownAsPaintedAnew("a move of the cursor from a selection of another cell");
    const QModelIndex hovered = model().index(3, model().firstAnswerColumn());
    // The mouse enters row 3 and then goes to row 1 of the same column. Both cells change their
    // look, the one entered and the one left.
    QTest::mouseMove(table().viewport(), table().visualRect(hovered).center());
    QTest::mouseMove(table().viewport(), table().visualRect(hovered.siblingAtRow(1)).center());
    expectShownAsPaintedAnew("the mouse over the cells");
}

// The last form adds the ID column, which moves the answer one column to the right. Its text is
// split over two literals that the language joins.
INSTANTIATE_TEST_SUITE_P(Forms, ClassSelectorRepaintTest,
                         ::testing::Values(R"({"version":3,"fieldType":"text"})",
                                           R"({"slotA":{"type":"textInput","label":"Remark"},"slotB":{"type":"checkbox"}})",
                                           R"({"version":3,"fieldType":"slider","settings":{"min":100,"max":200}})",
                                           R"({"version":3,"fieldType":"slider","showStudentId":true,)"
                                           R"("settings":{"min":100,"max":200}})"));

// Where Tab (forward) or Shift+Tab (back) goes from a cell of the first or last row: to a cell
// of the table, or out of it to the control before or after it.
enum class TabTarget { cell, controlBefore, controlAfter };
// One step of a walk. The last two members matter just for steps that end on a cell, so cases that
// leave the table omit them.
struct TabCase {
    const char* what;
    int row;     // -1: the last row
    int column;  // a table column
    bool forward;
    TabTarget target;
    int toRow = 0;  // -1: the last row
    int toColumn = 0;
};

class ClassSelectorTabOrderTest : public ClassSelectorKeyboardTest {
protected:
    // Three students in the table of `options`, a button after the block; each case starts with
    // the focus on its cell.
    void walk(const char* options, const std::vector<TabCase>& cases) {
        // Three students give a row between the first and the last, so a step to the next or
        // previous row can be told from one to the end of the table.
        fillFor(options, 3);
        auto* after = new QPushButton(QStringLiteral("After"));
        // Index 1 puts the button right behind the block, which makes it the next stop of Tab.
        // Adding it to the layout also gives it a parent, which will delete it.
        static_cast<QVBoxLayout*>(page->widget()->layout())->insertWidget(1, after);
        QWidget* before = block->studentList()->searchField()->input();
        before->setFocus();
        press(Qt::Key_Tab);
        // Which control comes before the table depends on the form: the headings if they take the
        // focus, otherwise the search field. The steps below compare with the one found here.
        if (QApplication::focusWidget() == &table().tableHeader()) {
            before = &table().tableHeader();
            press(Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), &table());
        const int last = model().rowCount() - 1;
        for (const TabCase& step : cases) {
            // Adds the step's description to failures inside this loop, which would all point to
            // the same few lines otherwise.
            SCOPED_TRACE(step.what);
            // The focus is set before the cursor, so the step begins on its own cell even if
            // gaining the focus moves the cursor.
            table().setFocus(Qt::OtherFocusReason);
            table().setCurrentIndex(model().index(step.row < 0 ? last : step.row, step.column));
            press(step.forward ? Qt::Key_Tab : Qt::Key_Backtab);
            switch (step.target) {
                case TabTarget::cell:
                    EXPECT_EQ(QApplication::focusWidget(), &table());
                    EXPECT_EQ(table().currentIndex(), model().index(step.toRow < 0 ? last : step.toRow, step.toColumn));
                    break;
                case TabTarget::controlBefore: EXPECT_EQ(QApplication::focusWidget(), before); break;
                case TabTarget::controlAfter: EXPECT_EQ(QApplication::focusWidget(), after); break;
            }
        }
        // Back into the table from the control after it, wherever the table's cursor stood:
        // the last row's last answer; forward from the control before, the first row's first.
        const QModelIndex lastAnswer = lastAnswerCell();
        // The cursor is parked on a name in the first and then in the last row. Entering must
        // ignore it both times: Shift+Tab from behind lands on the last answer, Tab from before on
        // the first.
        for (const int row : {0, last}) {
            table().setCurrentIndex(model().index(row, ClassSelectorStudentTableModel::nameColumn));
            after->setFocus(Qt::OtherFocusReason);
            press(Qt::Key_Backtab);
            EXPECT_EQ(QApplication::focusWidget(), &table()) << "back from after, cursor on row " << row;
            EXPECT_EQ(table().currentIndex(), lastAnswer) << "back from after, cursor on row " << row;
            table().setCurrentIndex(model().index(row, ClassSelectorStudentTableModel::nameColumn));
            before->setFocus(Qt::OtherFocusReason);
            press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), &table()) << "forward from before, cursor on row " << row;
            EXPECT_EQ(table().currentIndex(), model().index(0, model().firstAnswerColumn()))
                << "forward from before, cursor on row " << row;
        }
    }
    // The answers are the rightmost columns, so the last column of the last row is where Shift+Tab
    // enters.
    QModelIndex lastAnswerCell() {
        return model().index(model().rowCount() - 1, model().columnCount() - 1);
    }
};

// With a single answer column, both directions lead from a number, name or ID to column 3 of the
// same row. From an answer they change the row: forward from row 0 goes to row 1, and back from
// row 2 goes to row 1 as well. The table is left forward from the last answer and back from the
// first.
TEST_F(ClassSelectorTabOrderTest, WithIdsTabGoesFromANumberNameOrIdToItsRowsAnswerAndFromTheEndsOutOfTheTable) {
    // Columns: number 0, name 1, ID 2, the answer 3.
    walk(R"({"version":3,"fieldType":"numeric","showStudentId":true})",
         {
             {"number, first row, forward", 0, 0, true, TabTarget::cell, 0, 3},
             {"name, first row, forward", 0, 1, true, TabTarget::cell, 0, 3},
             {"ID, first row, forward", 0, 2, true, TabTarget::cell, 0, 3},
             {"number, first row, back", 0, 0, false, TabTarget::cell, 0, 3},
             {"name, first row, back", 0, 1, false, TabTarget::cell, 0, 3},
             {"ID, first row, back", 0, 2, false, TabTarget::cell, 0, 3},
             {"answer, first row, forward", 0, 3, true, TabTarget::cell, 1, 3},
             {"answer, first row, back", 0, 3, false, TabTarget::controlBefore},
             {"number, last row, forward", -1, 0, true, TabTarget::cell, -1, 3},
             {"name, last row, forward", -1, 1, true, TabTarget::cell, -1, 3},
             {"ID, last row, back", -1, 2, false, TabTarget::cell, -1, 3},
             {"answer, last row, forward", -1, 3, true, TabTarget::controlAfter},
             {"answer, last row, back", -1, 3, false, TabTarget::cell, 1, 3},
         });
}

// Two slots make the directions differ: from a name, Tab goes to slot A in column 2 and Shift+Tab
// to slot B in column 3. Between rows the walk runs on, so back from slot A of row 2 is slot B of
// row 1.
TEST_F(ClassSelectorTabOrderTest, WithTwoSlotsTabGoesFromANameToItsRowsFirstOrLastSlotAndFromTheEndsOutOfTheTable) {
    // Columns: number 0, name 1, slot A 2, slot B 3.
    walk(R"({"slotA":{"type":"textInput","label":"Remark"},"slotB":{"type":"checkbox"}})",
         {
             {"number, first row, forward", 0, 0, true, TabTarget::cell, 0, 2},
             {"name, first row, forward", 0, 1, true, TabTarget::cell, 0, 2},
             {"number, first row, back", 0, 0, false, TabTarget::cell, 0, 3},
             {"name, first row, back", 0, 1, false, TabTarget::cell, 0, 3},
             {"first slot, first row, forward", 0, 2, true, TabTarget::cell, 0, 3},
             {"first slot, first row, back", 0, 2, false, TabTarget::controlBefore},
             {"last slot, first row, forward", 0, 3, true, TabTarget::cell, 1, 2},
             {"last slot, first row, back", 0, 3, false, TabTarget::cell, 0, 2},
             {"number, last row, forward", -1, 0, true, TabTarget::cell, -1, 2},
             {"name, last row, back", -1, 1, false, TabTarget::cell, -1, 3},
             {"first slot, last row, back", -1, 2, false, TabTarget::cell, 1, 3},
             {"first slot, last row, forward", -1, 2, true, TabTarget::cell, -1, 3},
             {"last slot, last row, forward", -1, 3, true, TabTarget::controlAfter},
         });
}

TEST_F(ClassSelectorKeyboardTest, EnterOrSpaceOnANameOpensAndClosesItsRowWhereNotesAreAllowed) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"attendance","allowStudentNote":true})", 2);
    // Saves what the set-up changed, so that the check of hasChanges at the end speaks of the
    // opened and closed row alone.
    ASSERT_TRUE(fill().flushAutosave());
    tabIntoTable();
    press(Qt::Key_Left);  // from the answer to the name
    ASSERT_EQ(table().currentIndex().column(), ClassSelectorStudentTableModel::nameColumn);
    press(Qt::Key_Return);
    EXPECT_TRUE(state().expandedNoteRows.contains(ids.at(0)));
    // Opened, the note takes the focus; back on the name, Space closes it.
    ASSERT_TRUE(settleUntil([this] { return QApplication::focusWidget() != &table(); }));
    table().setFocus();
    press(Qt::Key_Space);
    EXPECT_FALSE(state().expandedNoteRows.contains(ids.at(0)));
    EXPECT_FALSE(state().hasChanges) << "an open row is no content of the draft";
}

TEST_F(ClassSelectorKeyboardTest, EscapeGivesBackTheAnswerAnEditStartedFrom) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"text"})", 1);
    fill().updateStudentValue(ids.at(0), "field", Json("Hadir"));
    tabIntoTable();
    // F2 edits the present answer with its whole text selected, so the next character replaces all
    // of it.
    press(Qt::Key_F2);
    type("!");
    EXPECT_EQ(answerOf(ids.at(0)), Json("!"));  // the edit started with the text selected
    press(Qt::Key_Escape);
    // The "!" was already stored, so Escape has to write "Hadir" back and not merely drop the
    // typed text.
    EXPECT_EQ(answerOf(ids.at(0)), Json("Hadir"));
    EXPECT_EQ(QApplication::focusWidget(), &table());
}

TEST_F(ClassSelectorKeyboardTest, ALineIsTypedInTheCellWithTheKeysOfALineEditAndTheTableKeepsTheFocus) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"text"})", 2);
    tabIntoTable();
    type("Lewat");
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    press(Qt::Key_Backspace);  // Le|at
    // From Le|at, Home and X give XLeat. End with Shift+Left then selects the final t, and the
    // exclamation mark replaces it, which leaves XLea!.
    press(Qt::Key_Home);
    type("X");
    press(Qt::Key_End);
    press(Qt::Key_Left, Qt::ShiftModifier);
    type("!");
    EXPECT_EQ(answerOf(ids.at(0)), Json("XLea!"));  // each change is stored as it is typed
    EXPECT_EQ(QApplication::focusWidget(), &table());
    // What an assistive reader or an input method asks of the cell.
    EXPECT_EQ(table().inputMethodQuery(Qt::ImSurroundingText).toString(), "XLea!");
    // The cursor stands behind the last of the five characters, so its position equals the length
    // of the text.
    EXPECT_EQ(table().inputMethodQuery(Qt::ImCursorPosition).toInt(), 5);
    const QRect cell = table().visualRect(table().currentIndex());
    const QRect cursor = table().inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The cursor's rectangle is in the table's coordinates while visualRect is in the viewport's,
    // so the cell is mapped before the two are compared.
    EXPECT_TRUE(QRect(table().viewport()->mapTo(&table(), cell.topLeft()), cell.size()).contains(cursor));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&table());
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->tableInterface(), nullptr);
    // The table takes the keys for the cell itself, so a screen reader depends on this interface
    // to learn the text being typed and that the cell has the focus.
    QAccessibleInterface* typedCell = accessible->tableInterface()->cellAt(0, model().firstAnswerColumn());
    ASSERT_NE(typedCell, nullptr);
    EXPECT_EQ(typedCell->text(QAccessible::Name), "XLea!");
    EXPECT_TRUE(typedCell->state().focused);
    press(Qt::Key_Return);
    // A null typedText means that no edit is going on. The answer checked below must outlive the
    // end of the edit.
    EXPECT_EQ(table().typedText(), nullptr);
    EXPECT_EQ(table().currentIndex(), model().index(1, model().firstAnswerColumn()));
    EXPECT_EQ(answerOf(ids.at(0)), Json("XLea!"));
}

TEST_F(ClassSelectorKeyboardTest, TheLineTypedInTheCellUndoesRedoesAndGoesThroughTheClipboardByItsKeys) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"text"})", 1);
    fill().updateStudentValue(ids.at(0), "field", Json("Hadir"));
    tabIntoTable();
    type("ok hari");
    press(Qt::Key_Z, Qt::ControlModifier);  // a run of typing is one step, as in a line edit
    // One undo takes back all seven typed characters together, and with them the replacement of
    // the selected "Hadir". The stored answer follows.
    EXPECT_EQ(answerOf(ids.at(0)), Json("Hadir"));
    EXPECT_EQ(table().typedText()->selectedText(), "Hadir");  // selected as the edit began
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(answerOf(ids.at(0)), Json("ok hari"));
    // Two presses of Backspace take "ok hari" to "ok ha". They form one step too, so the single
    // undo below brings both letters back.
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_EQ(answerOf(ids.at(0)), Json("ok ha"));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(answerOf(ids.at(0)), Json("ok hari"));  // each change is stored, the undone ones too
    // Ctrl+Y redoes here just as Ctrl+Shift+Z did above.
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(answerOf(ids.at(0)), Json("ok ha"));
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(env.desktop.clipboardText(), "ok ha");
    // Selects the last two letters and cuts them. "ok " stays with its blank at the end, which
    // shows that the stored text is not trimmed while typing.
    press(Qt::Key_End);
    press(Qt::Key_Left, Qt::ShiftModifier);
    press(Qt::Key_Left, Qt::ShiftModifier);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(env.desktop.clipboardText(), "ha");
    EXPECT_EQ(answerOf(ids.at(0)), Json("ok "));
    // Pasting at the start gives "haok ", and one undo removes the pasted text as a whole.
    press(Qt::Key_Home);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(answerOf(ids.at(0)), Json("haok "));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(answerOf(ids.at(0)), Json("ok "));
    EXPECT_EQ(QApplication::focusWidget(), &table());
}

TEST_F(ClassSelectorKeyboardTest, TheMouseSelectsAWordOrADragInTheLineAndItsMenuOffersTheEditsThatWouldDoSomething) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"text"})", 1);
    tabIntoTable();
    type("ok 3 hari");
    QWidget* viewport = table().viewport();
    // Where the cursor stands at `position` in the line, in the viewport.
    const auto placeOf = [&](int position) {
        // Finds the place by moving the cursor there with keys and asking for its rectangle. This
        // moves the cursor and drops a selection, so the points are worked out before the mouse
        // action that uses them.
        press(Qt::Key_Home);
        for (int step = 0; step < position; ++step) press(Qt::Key_Right);
        return viewport->mapFrom(&table(), table().inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    };
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        // A move has no button that caused it, so it is sent with NoButton, and the buttons held
        // tell that it is a drag. For a release nothing is held any more.
        QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    // In "ok 3 hari" the last word takes characters 5 to 8, so position 7 is in the middle of it
    // and not at its edge.
    const QPoint inHari = placeOf(7);
    mouse(QEvent::MouseButtonDblClick, inHari, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, inHari, Qt::NoButton);
    EXPECT_EQ(table().typedText()->selectedText(), "hari");

    const QPoint start = placeOf(0);
    // Dragging from position 0 to position 2 covers "ok". The drag must select in the line and
    // must not start a selection of cells, so the current cell stays the same.
    const QPoint afterOk = placeOf(2);
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(QEvent::MouseMove, afterOk, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, afterOk, Qt::NoButton);
    EXPECT_EQ(table().typedText()->selectedText(), "ok");
    EXPECT_EQ(table().currentIndex(), model().index(0, model().firstAnswerColumn()));

    // An empty clipboard is what turns Paste off in the menu below. Redo is off because nothing
    // has been undone yet.
    env.desktop.setClipboardText(QString());
    QContextMenuEvent asked(QContextMenuEvent::Mouse, afterOk, viewport->mapToGlobal(afterOk));
    QCoreApplication::sendEvent(viewport, &asked);
    // The menu has to be open once the event has been delivered. It is found as the active popup,
    // as it has no other handle here.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList offered;
    for (const QAction* action : menu->actions()) {
        // Separators are skipped, and entries that are switched off are marked, so one list checks
        // text, order and state together.
        if (!action->isSeparator()) offered << action->text() + (action->isEnabled() ? "" : " (off)");
    }
    // The shortcut follows the text after a tab character. It is built from Qt's standard keys, as
    // the keys and their spelling differ by platform.
    const auto key = [](QKeySequence::StandardKey edit) { return '\t' + QKeySequence(edit).toString(QKeySequence::NativeText); };
    EXPECT_EQ(offered, QStringList({"&Undo" + key(QKeySequence::Undo), "&Redo" + key(QKeySequence::Redo) + " (off)",
                                    "Cu&t" + key(QKeySequence::Cut), "&Copy" + key(QKeySequence::Copy),
                                    "&Paste" + key(QKeySequence::Paste) + " (off)", "Delete" + key(QKeySequence::Delete),
                                    "Select All" + key(QKeySequence::SelectAll)}));
    for (QAction* action : menu->actions()) {
        // Deletes the dragged "ok" and leaves " 3 hari" with its leading blank. The undo further
        // down brings it back, so an edit made from the menu is a step like a typed one.
        if (action->text().startsWith("Delete")) action->trigger();
    }
    EXPECT_EQ(answerOf(ids.at(0)), Json(" 3 hari"));
    menu->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_NE(table().typedText(), nullptr);  // the menu leaves the edit going
    // The offscreen desktop gives the window back no activation after a popup, as a real one does.
    table().window()->activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &table());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(answerOf(ids.at(0)), Json("ok 3 hari"));
    // The menu key asks for the same menu, under the cursor.
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    // Sent to the table rather than to its viewport, since a keyboard request goes to the widget
    // with the focus.
    QCoreApplication::sendEvent(&table(), &byKey);
    auto* keyMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(keyMenu, nullptr);
    EXPECT_EQ(keyMenu->actions().first()->text(), "&Undo" + key(QKeySequence::Undo));
    keyMenu->close();
}

TEST_F(ClassSelectorKeyboardTest, AnInputMethodsTextStartsAnEditAndItsCompositionIsStoredOnlyOnceCommitted) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"text"})", 1);
    fill().updateStudentValue(ids.at(0), "field", Json("Hadir"));
    tabIntoTable();
    // A composition without a commit string. It begins the edit with "Hadir" selected, as typing
    // would, but the letter is not yet part of the text.
    QInputMethodEvent composing(QStringLiteral("a"), {});
    QCoreApplication::sendEvent(&table(), &composing);
    ASSERT_NE(table().typedText(), nullptr);
    EXPECT_EQ(table().typedText()->text(), "");  // the composition replaces the selected start
    // The commit ends the composition, and its text is stored like typed text. Escape still
    // returns to "Hadir", the answer from before the composition began.
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf8("Ã¡"));
    QCoreApplication::sendEvent(&table(), &committed);
    EXPECT_EQ(answerOf(ids.at(0)), Json("Ã¡"));
    press(Qt::Key_Escape);
    EXPECT_EQ(answerOf(ids.at(0)), Json("Hadir"));
}

TEST_F(ClassSelectorKeyboardTest, TheNextEditStartsWithItsOwnStudentsAnswerInTheCellItselfAndEscapeGivesThatBack) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"numeric"})", 2);
    fill().updateStudentValue(ids.at(1), "field", Json(42));
    tabIntoTable();
    // Typing on the first student begins an edit without F2, and Enter then moves to the second
    // student, who has 42.
    type("5");
    // The table types the line itself: the focus stays with it and no box is put over the cell.
    EXPECT_EQ(QApplication::focusWidget(), &table());
    ASSERT_NE(table().typedText(), nullptr);
    EXPECT_EQ(table().typedText()->text(), "5");
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), &table());
    EXPECT_EQ(table().typedText(), nullptr);

    press(Qt::Key_F2);
    ASSERT_NE(table().typedText(), nullptr);
    // The text must be the second student's own answer. A "5" here would mean that the line of the
    // previous edit had been carried over.
    EXPECT_EQ(table().typedText()->text(), "42");
    EXPECT_EQ(table().typedText()->selectedText(), "42");
    type("7");
    EXPECT_EQ(answerOf(ids.at(1)), Json(7));
    press(Qt::Key_Escape);
    // Escape undoes the edit of the second student alone. The 5 of the first was finished with
    // Enter and stays.
    EXPECT_EQ(answerOf(ids.at(1)), Json(42));
    EXPECT_EQ(answerOf(ids.at(0)), Json(5));
    EXPECT_EQ(table().typedText(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &table());
    // No line edit may be left over the cells, not even a hidden one.
    EXPECT_TRUE(table().viewport()->findChildren<QLineEdit*>().isEmpty());
}

TEST_F(ClassSelectorKeyboardTest, EscapeGivesTheAnswerBackBeforeTheEscapeShortcutOfThePageAroundTheTable) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"text"})", 1);
    fill().updateStudentValue(ids.at(0), "field", Json("Hadir"));
    // The fill page around a class selector leaves or closes its preview on Escape.
    QShortcut pageEscape(QKeySequence(Qt::Key_Escape), block->window());
    // With this context the shortcut works while any child of the window has the focus, the table
    // included, so it really competes for the key.
    pageEscape.setContext(Qt::WidgetWithChildrenShortcut);
    QSignalSpy pageEscapes(&pageEscape, &QShortcut::activated);
    tabIntoTable();
    press(Qt::Key_F2);
    // End drops the selection F2 made, so " lagi" is added to "Hadir" and does not replace it.
    press(Qt::Key_End);
    type(" lagi");
    EXPECT_EQ(answerOf(ids.at(0)), Json("Hadir lagi"));
    press(Qt::Key_Escape);
    EXPECT_EQ(answerOf(ids.at(0)), Json("Hadir"));
    EXPECT_EQ(table().typedText(), nullptr);
    EXPECT_EQ(pageEscapes.count(), 0);
    // With no edit left to give back, the same key now reaches the page. The table takes Escape
    // just for as long as a line is being typed.
    press(Qt::Key_Escape);
    EXPECT_EQ(pageEscapes.count(), 1);
}

TEST_F(ClassSelectorKeyboardTest, AnEditEndsWhereTheFocusGoesAndTheFocusStaysThere) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"text"})", 1);
    tabIntoTable();
    type("Lewat");
    QWidget* search = block->studentList()->searchField()->input();
    // The focus is moved directly, without Enter or Tab first, so the edit has to end by losing
    // the focus. It must keep its text and must not pull the focus back to the table.
    search->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), search);
    EXPECT_EQ(answerOf(ids.at(0)), Json("Lewat"));
    // Either no editor exists or the one kept is hidden. A visible one would still cover the cell
    // after the edit.
    EXPECT_TRUE(table().viewport()->findChildren<TextCellEditor*>(Qt::FindDirectChildrenOnly).isEmpty() ||
                !table().viewport()->findChild<TextCellEditor*>()->isVisible());
}

TEST_F(ClassSelectorKeyboardTest, F4OpensADropdownWhosePickWithEnterMovesDown) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"dropdown","settings":{"choices":["A","B","C"]}})", 2);
    tabIntoTable();
    // The second round relies on the first having moved the cursor down. If it had stayed, the
    // second student would have no answer.
    for (int row = 0; row < 2; ++row) {
        press(Qt::Key_F4);
        // Keys go to the focused widget, so the list must have the focus before Down is pressed,
        // or the key would move the table's cursor.
        ASSERT_TRUE(settleUntil([] { return qobject_cast<AnchorChoiceList*>(QApplication::focusWidget()) != nullptr; }));
        // With no answer yet the list starts on "A", so one step down picks "B".
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        ASSERT_TRUE(settleUntil([this] { return QApplication::focusWidget() == &table(); }));
    }
    EXPECT_EQ(answerOf(ids.at(0)), Json("B"));
    EXPECT_EQ(answerOf(ids.at(1)), Json("B"));
    EXPECT_EQ(table().currentIndex().row(), 1);  // the last student: nowhere further down
}

TEST_F(ClassSelectorKeyboardTest, F4OpensTheStarMenuEscapeClosesItWithoutAnAnswerAndAPickWithEnterMovesDown) {
    const QStringList ids = fillFor(R"({"version":3,"fieldType":"starChoices"})", 2);
    tabIntoTable();
    press(Qt::Key_F4);
    ASSERT_TRUE(settleUntil([this] { return page->window()->findChild<StarChoicesMenu*>() != nullptr; }));
    press(Qt::Key_Escape);
    // Closing the menu has to bring the focus back to the table, or the next F4 would go
    // elsewhere.
    ASSERT_TRUE(settleUntil([this] { return QApplication::focusWidget() == &table(); }));
    EXPECT_TRUE(answerOf(ids.at(0)).is_null());
    press(Qt::Key_F4);
    ASSERT_TRUE(settleUntil([this] { return page->window()->findChild<StarChoicesMenu*>() != nullptr; }));
    press(Qt::Key_Return);  // the first option of the page
    ASSERT_TRUE(settleUntil([this, &ids] { return !answerOf(ids.at(0)).is_null(); }));
    EXPECT_EQ(answerOf(ids.at(0)), Json("star-choice-1"));
    ASSERT_TRUE(settleUntil([this] { return QApplication::focusWidget() == &table(); }));
    // The pick moves the cursor down, but the second student gets no answer and no menu of their
    // own.
    EXPECT_EQ(table().currentIndex(), model().index(1, model().firstAnswerColumn()));
    EXPECT_TRUE(answerOf(ids.at(1)).is_null());
}

TEST_F(ClassSelectorKeyboardTest, F4OpensTheDatePickerAtTheStoredDayAndAPickIsWrittenAsItsDay) {
    const QStringList ids = fillFor(R"({"slotA":{"type":"date","label":"Day"}})", 1);
    // A day before the first one the picker offers, to show what it opens on when the stored day
    // is out of its range.
    fill().updateStudentValue(ids.at(0), "slotA", Json("1999-12-31"));
    QDate opened;
    // Queued before F4, because the picker runs as a modal dialog. The script notes the day it
    // opened on and then accepts another one.
    env.desktop.answerModal([&opened](QDialog& dialog) {
        auto& picker = static_cast<DateTimePickerDialog&>(dialog);
        opened = picker.calendar()->selectedDate();
        picker.calendar()->setSelectedDate(QDate(2026, 3, 4));
        return int(QDialog::Accepted);
    });
    tabIntoTable();
    press(Qt::Key_F4);
    // The pick is stored as plain text with year, month and day, padded with zeros: 4 March 2026
    // becomes "2026-03-04".
    ASSERT_TRUE(settleUntil([this, &ids] { return answerOf(ids.at(0), "slotA") == Json("2026-03-04"); }));
    EXPECT_EQ(opened, QDate(2000, 1, 1));  // held to the first day the picker offers
}

}  // namespace
}  // namespace class_selector_keyboard_test
}  // namespace sk
