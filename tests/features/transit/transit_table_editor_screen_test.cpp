/*
 * Works the transit table editor screen with mouse, keys and button presses and checks the grid,
 * the stored tables and sheets, the routes and the notices. The screen joins a controller that
 * holds unsaved cell values, a strip of topic tabs and a grid panel whose model lays out table and
 * sheet. Changes made through the service or the controller reach the screen over the event loop,
 * hence the many settle() calls. Answers to modal questions are queued before the action that
 * asks. The table member is a snapshot: what the screen stores does not update it.
 */
#include "features/transit/transit_table_editor_screen.h"

#include "features/transit/delete_topic_tab_dialog.h"
#include "features/transit/transit_grid.h"
#include "features/transit/transit_grid_dialogs.h"
#include "features/transit/transit_grid_panel.h"
#include "features/transit/transit_screen_fixture.h"
#include "features/transit/transit_topic_tab_strip.h"
#include "state/providers/settings_providers.h"
#include "state/transit/transit_topic_page_rules.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/loading/form_title_splash.h"
#include "ui/texts/text_set_installer.h"
#include "support/time_zone_guard.h"
#include "ui/themed_reference_image.h"
#include "ui/class_selector/star_choice_square_button.h"
#include "ui/class_selector/star_choices_menu.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_editor_screen_test {
namespace {

class TransitTableEditorScreenTest : public test::TransitScreenFixture {
protected:
    TransitTableEditorScreenTest() {
        group = addClass("5 Amanah");
        addStudents(group.id, {"Aisyah", "Irfan"});
        table = addTable(group.id, "Sains Tahun 5");
        // A new table already has one topic page, so the first is renamed and two are added, which
        // gives Unit 1, Unit 2 and Unit 3 in that order.
        table = tables().renameTopicPage(table.id, table.topicPages.front().id, "Unit 1").value();
        table = tables().addTopicPage(table.id, "Unit 2").value();
        table = tables().addTopicPage(table.id, "Unit 3").value();
    }

    std::unique_ptr<TransitTableEditorScreen> makeScreen(const QString& tableId, bool pastSplash = true) {
        TransitTableEditorSeams seams = editorSeams();
        // Replaces the date picker: it notes the day it was opened on and returns pickedDate at
        // once. While pickedDate is empty it answers as a cancelled picker does. The lambda holds
        // the fixture, so a screen must not outlive it.
        seams.pickDate = [this](QWidget*, QDate initial) -> std::optional<QDate> {
            pickerStarts << initial;
            return pickedDate;
        };
        return openEditor(tableId, std::move(seams), QSize(900, 560), pastSplash);
    }
    // Reads the data layer and not the screen, so a test that uses it proves the order and titles
    // were saved and not merely shown.
    QStringList storedTitles() {
        QStringList titles;
        for (const TransitTopicPage& page : resolvedTopicPages(layer->transitTables().getById(table.id).value()))
            titles << page.title;
        return titles;
    }
    // Resolves the controller's selection against the stored table, so the answer is a page id
    // even where the controller's own value needs resolving first.
    QString selectedPage(const TransitTableEditorScreen& screen) {
        return resolvedSelectedTopicPageId(layer->transitTables().getById(table.id).value(),
                                           screen.controller().state().selectedTopicPageId);
    }
    // Drains events first, so that actions published or withdrawn through deferred calls are
    // counted.
    std::optional<ShellAppBarActions> appBarOf(const QString& tableId) {
        settle();
        return appBarRegistry().actionsFor(TransitTableEditorScreen::routePath(tableId));
    }

    ClassGroup group;
    TransitTable table;
    QList<QDate> pickerStarts;
    std::optional<QDate> pickedDate;
};

TEST_F(TransitTableEditorScreenTest, TheSplashStaysTwoAndAHalfSecondsAndInfoComesAfterIt) {
    auto screen = makeScreen(table.id, false);
    ASSERT_NE(screen->splash(), nullptr) << "the data are ready at once";
    EXPECT_EQ(screen->splash()->title(), "Sains Tahun 5");
    EXPECT_FALSE(appBarOf(table.id));
    // One millisecond short of the limit the editor is still hidden, and the next one brings it:
    // 2499 + 1 = 2500. The timers are moved by hand, so the test does not really wait.
    timers.advanceMilliseconds(2499);
    settle();
    EXPECT_FALSE(screen->showsEditor());
    timers.advanceMilliseconds(1);
    settle();
    EXPECT_TRUE(screen->showsEditor());
    const auto actions = appBarOf(table.id);
    // Both the optional and its secondary action are checked here, because the lines below
    // dereference them.
    ASSERT_TRUE(actions && actions->secondary);
    EXPECT_EQ(actions->secondary->label, "Info");
    EXPECT_TRUE(actions->secondary->isTonal);
    EXPECT_EQ(screen->tabStrip()->tabs().size(), 3);
    EXPECT_EQ(container->read(transitSelectedTopicPageProvider(table.id)).state(), table.topicPages.front().id);
    screen.reset();
    EXPECT_FALSE(appBarOf(table.id)) << "gone with the page";
}

TEST_F(TransitTableEditorScreenTest, AMissingTableOrAClassWithoutStudentsSaySo) {
    auto missing = makeScreen("no-such-table");
    EXPECT_EQ(missing->message()->text(), "Transit table not found.");
    EXPECT_FALSE(appBarOf("no-such-table"));

    // Unlike a missing table, a class without students still gets the editor; the message takes
    // the place of the grid's body only.
    const ClassGroup empty = addClass("Kosong");
    const TransitTable lonely = addTable(empty.id, "");
    auto screen = makeScreen(lonely.id);
    EXPECT_TRUE(screen->showsEditor());
    EXPECT_EQ(screen->bodyMessage()->text(), "No students in this class.");
    EXPECT_TRUE(screen->bodyMessage()->isVisible());
}

TEST_F(TransitTableEditorScreenTest, AFailingRowSaveStopsATabSwitchAndLeavingAsks) {
    auto screen = makeScreen(table.id);
    // Only the sheets' file refuses writes, so tables can still be saved and a failure here comes
    // from the row.
    refuseEveryWriteTo("transitsheets");
    // This only queues a value, and the made-up student and column ids are enough for that. The
    // click on the second tab then tries to save the queue, fails, and so the first page stays
    // selected.
    screen->controller().chooseCellValue(table, std::nullopt, "student-x", "s1", "/");
    const QRect second = screen->tabStrip()->tabRect(1);
    QTest::mouseClick(screen->tabStrip(), Qt::LeftButton, {}, second.center());
    settle();
    EXPECT_EQ(selectedPage(*screen), table.topicPages.front().id);

    // Each queued answer serves one question: the rejected one keeps the page and its unsaved row,
    // the accepted one gives the row up.
    desktop.answerModal(QDialog::Rejected);
    EXPECT_EQ(QCoro::waitFor(screen->canLeave()), LeaveAnswer::stay) << "kept: the page stays";
    desktop.answerModal(QDialog::Accepted);
    EXPECT_EQ(QCoro::waitFor(screen->canLeave()), LeaveAnswer::discard);
    acceptWrites();
}

TEST_F(TransitTableEditorScreenTest, ATabDraggedFromFirstToLastStoresSecondThirdFirst) {
    auto screen = makeScreen(table.id);
    TransitTopicTabStrip* strip = screen->tabStrip();
    QTest::mousePress(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
    // The drag begins only once the press has lasted this long, so the time has to pass between
    // the press and the move.
    timers.advanceMilliseconds(TransitTopicTabStrip::kLongPressMs);
    // Aims two pixels short of the third tab's right end, well past its middle, so the drop falls
    // after it. For a tab 100 wide starting at 0 that is 49 + 50 - 2 = 97.
    QTest::mouseMove(strip, strip->tabRect(2).center() + QPoint(strip->tabRect(2).width() / 2 - 2, 0));
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->tabRect(2).center() + QPoint(strip->tabRect(2).width() / 2 - 2, 0));
    settle();
    EXPECT_EQ(storedTitles(), (QStringList{"Unit 2", "Unit 3", "Unit 1"}));
}

TEST_F(TransitTableEditorScreenTest, TheTabsWorkFromTheKeyboard) {
    auto screen = makeScreen(table.id);
    TransitTopicTabStrip* strip = screen->tabStrip();
    strip->setFocus();
    QTest::keyClick(strip, Qt::Key_PageDown, Qt::ControlModifier);
    settle();
    EXPECT_EQ(selectedPage(*screen), table.topicPages[1].id);
    QTest::keyClick(strip, Qt::Key_F2);
    settle();
    ASSERT_TRUE(strip->titleEditor()->isVisible());
    EXPECT_EQ(strip->titleEditor()->text(), "Unit 2");
    // The typed text replaces the old title and is not added to it, so the stored title is
    // "Forces" and not "Unit 2Forces".
    QTest::keyClicks(strip->titleEditor(), "Forces");
    QTest::keyClick(strip->titleEditor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(storedTitles(), (QStringList{"Unit 1", "Forces", "Unit 3"}));
    EXPECT_FALSE(strip->titleEditor()->isVisible());

    // The title editor had the focus while it was open, so the strip needs it back before it gets
    // the next keys. With Shift the key moves the selected tab one place to the right instead of
    // selecting the next.
    strip->setFocus();
    QTest::keyClick(strip, Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    EXPECT_EQ(storedTitles(), (QStringList{"Unit 1", "Unit 3", "Forces"}));

    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Delete topic tab?");
        return int(QDialog::Accepted);
    });
    QTest::keyClick(strip, Qt::Key_Delete);
    settle();
    EXPECT_EQ(storedTitles(), (QStringList{"Unit 1", "Unit 3"}));
    // Index 2 is Unit 3 in the snapshot taken at setup. By now it stands before the deleted
    // "Forces", so it is the neighbour that takes over the selection.
    EXPECT_EQ(selectedPage(*screen), table.topicPages[2].id) << "the page before the deleted one";
    EXPECT_EQ(notices.value(notices.size() - 1), "Topic tab deleted.");

    // With Unit 1 and Unit 3 left, the new tab is Unit 4: the free number 2 is not filled, and a
    // plain count plus one would repeat Unit 3.
    QTest::keyClick(strip, Qt::Key_Insert);
    settle();
    EXPECT_EQ(storedTitles(), (QStringList{"Unit 1", "Unit 3", "Unit 4"}));
}

TEST_F(TransitTableEditorScreenTest, AHeaderLabelIsRenamedByTabAndEnter) {
    auto screen = makeScreen(table.id);
    TransitGrid* grid = screen->gridPanel()->grid();
    TransitGridModel& model = screen->gridPanel()->model();
    table = tables().addSubtopic(table.id, table.topicPages.front().id, "1.1").value();
    // The column was added behind the open screen's back, so the model has it only after the
    // store's change is delivered.
    settle();
    const QModelIndex theme = model.index(0, TransitGridModel::kFirstSubtopicColumn);
    EXPECT_EQ(theme.data().toString(), "THEME");
    grid->setFocus();
    grid->setCurrentIndex(model.index(0, TransitGridModel::kNumberColumn));
    QTest::keyClick(grid, Qt::Key_Tab);
    QTest::keyClick(grid, Qt::Key_Tab);
    ASSERT_EQ(grid->currentIndex(), theme) << "Tab walks from the number past the name to the theme";
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
    // The label editor exists only while a label is being edited, so it is fetched again each time
    // one opens. The cast gives null both for no editor and for one of another kind, and the
    // assertion stops either.
    auto* editor = qobject_cast<QLineEdit*>(grid->labelEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "THEME");
    editor->setText("Theme A");
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(grid->labelEditor(), nullptr);
    // Just the renamed heading gets an entry; headings left alone are not stored as overrides.
    EXPECT_EQ(layer->transitTables().getById(table.id).value().headerOverrides,
              (QMap<QString, QString>{{"header.theme", "Theme A"}}));
    EXPECT_EQ(theme.data().toString(), "Theme A");

    // The row below the theme shows the subject, which is saved in the table's own subjectName and
    // not among the header overrides.
    const QModelIndex subject = model.index(1, TransitGridModel::kFirstSubtopicColumn);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(subject).center());
    settle();
    editor = qobject_cast<QLineEdit*>(grid->labelEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Science");
    editor->setText("Biology");
    // No Enter was pressed, so the open editor still holds the only copy of the new text; asking
    // to leave has to store it first.
    EXPECT_EQ(QCoro::waitFor(screen->canLeave()), LeaveAnswer::leave) << "leaving commits the open subject";
    EXPECT_EQ(layer->transitTables().getById(table.id).value().subjectName, "Biology");
}

TEST_F(TransitTableEditorScreenTest, TheGridModelHoldsUpAsPagesModesAndCellsChange) {
    auto screen = makeScreen(table.id);
    TransitGridModel& model = screen->gridPanel()->model();
    // Checks the model at each signal it sends and aborts on a broken rule, so the steps below
    // also test that rows and columns are announced properly. Declared after the screen, it is
    // destroyed before the model it watches.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const char* label : {"1.1", "1.2", "1.3"}) table = tables().addSubtopic(table.id, table.topicPages.front().id, label).value();
    settle();
    // Five header rows (theme, subject, label, date, buttons), two students and two rows beneath
    // them make 9, so students start at row 5 and the last row is 8.
    EXPECT_EQ(model.rowCount(), 5 + 2 + 2);
    // Number and name, three subtopics and three trailing columns make 8.
    EXPECT_EQ(model.columnCount(), 2 + 3 + 3);
    EXPECT_EQ(model.rowHeightOf(4), 46);
    EXPECT_EQ(model.rowHeightOf(5), 48);
    EXPECT_EQ(model.rowHeightOf(8), 150);
    // A span is width by height: the theme covers the three subtopic columns in one row, and the
    // action cell further down is one column wide and covers both student rows.
    EXPECT_EQ(model.span(model.index(0, TransitGridModel::kFirstSubtopicColumn)), QSize(3, 1));
    EXPECT_EQ(model.span(model.index(5, model.actionColumn())), QSize(1, 2));
    const QModelIndex cell = model.index(6, TransitGridModel::kFirstSubtopicColumn + 1);
    EXPECT_EQ(cell.data().toString(), "/") << "a new table's cells show the mastered default";

    QList<int> changedRows;
    // Ranges are spread out into single rows, so a repaint of a neighbouring row, or a second one
    // of the same row, would add an entry and fail the comparison.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                     [&](const QModelIndex& from, const QModelIndex& to) { for (int row = from.row(); row <= to.row(); ++row) changedRows << row; });
    screen->controller().setSubtopicValue(std::nullopt, cell.data(TransitGridModel::StudentIdRole).toString(),
                                          cell.data(TransitGridModel::KeyRole).toString(), "TH");
    EXPECT_EQ(changedRows, QList<int>{6}) << "an edit paints its row alone";
    EXPECT_EQ(cell.data(TransitGridModel::ToneRole).toInt(), int(TransitGridModel::Tone::absent));

    // Two toggles give the names in descending order, which puts Irfan on the first student row
    // while he keeps his number 2.
    screen->controller().toggleNameSort();
    screen->controller().toggleNameSort();
    EXPECT_EQ(model.index(5, TransitGridModel::kNameColumn).data().toString(), "Irfan");
    EXPECT_EQ(model.index(5, TransitGridModel::kNumberColumn).data().toString(), "2.") << "the number stays the student's";
    screen->controller().setBulkEditMode(true);
    EXPECT_EQ(model.index(4, model.tpColumn()).data().toString(), "Edit");
    screen->controller().beginSubtopicDeleteMode();
    EXPECT_EQ(model.index(4, model.actionColumn()).data().toString(), "Save");
    // The second page has no subtopics, so the column count falls from 8 to 5 while the tester is
    // still watching.
    screen->openTopicPage(table.topicPages[1].id);
    settle();
    EXPECT_EQ(model.columnCount(), 2 + 0 + 3) << "a page without columns";
}

TEST_F(TransitTableEditorScreenTest, AStoredChoiceShowsItsValueBeforeTheSheetsStreamBringsIt) {
    table = tables().addSubtopic(table.id, table.topicPages.front().id, "1.1").value();
    auto screen = makeScreen(table.id);
    TransitGridModel& model = screen->gridPanel()->model();
    const QModelIndex cell = model.index(5, TransitGridModel::kFirstSubtopicColumn);
    ASSERT_EQ(cell.data().toString(), "/");
    const QString student = cell.data(TransitGridModel::StudentIdRole).toString();
    // The value only waits in the controller here; the flush below is what writes it.
    screen->controller().chooseCellValue(*model.table(), model.sheet(), student, model.subtopics().first().id, "TH");

    // The save runs here, and no event of the store has been delivered yet.
    ASSERT_TRUE(screen->controller().flushPendingRows(*model.table(), model.sheet()));
    EXPECT_FALSE(screen->controller().hasPendingRows());
    EXPECT_EQ(cell.data().toString(), "TH") << "never the value from before the save";
    EXPECT_EQ(model.sheet()->rows.value(student).subtopicValues.value(model.subtopics().first().id), "TH");
    settle();
    EXPECT_EQ(cell.data().toString(), "TH");
}

TEST_F(TransitTableEditorScreenTest, TheGridWorksFromTheKeyboard) {
    const test::TimeZoneGuard zone("Asia/Kuala_Lumpur");
    table = tables().addSubtopic(table.id, table.topicPages.front().id, "1.1").value();
    auto screen = makeScreen(table.id);
    TransitGrid* grid = screen->gridPanel()->grid();
    TransitGridModel& model = screen->gridPanel()->model();
    const QString column = model.subtopics().first().id;
    grid->setFocus();
    // Starts on the last header row, so one step down crosses into the first student's row.
    grid->setCurrentIndex(model.index(4, TransitGridModel::kFirstSubtopicColumn));
    QTest::keyClick(grid, Qt::Key_Down);
    const QModelIndex first = model.index(5, TransitGridModel::kFirstSubtopicColumn);
    ASSERT_EQ(grid->currentIndex(), first);
    QTest::keyClick(grid, Qt::Key_Space);
    StarChoicesMenu* menu = grid->choicesMenu();
    ASSERT_NE(menu, nullptr);
    // The third square is the absent mark, stored as "TH". It gets the focus and Enter, so the
    // choice is made without the mouse.
    StarChoiceSquareButton* absent = menu->squares().at(2);
    absent->setFocus();
    QTest::keyClick(absent, Qt::Key_Return);
    settle();
    const QString student = first.data(TransitGridModel::StudentIdRole).toString();
    EXPECT_EQ(layer->transitSheets().getByTableId(table.id).value()->rows.value(student).subtopicValues.value(column), "TH");
    // Nothing is left waiting: a choice made in the menu is saved by the time events are drained,
    // with no explicit flush in the test.
    EXPECT_FALSE(screen->controller().hasPendingRows());

    QTest::keyClick(grid, Qt::Key_F4);
    ASSERT_NE(grid->choicesMenu(), nullptr);
    QTest::keyClick(grid->choicesMenu(), Qt::Key_Escape);
    settle();

    grid->setCurrentIndex(model.index(2, TransitGridModel::kFirstSubtopicColumn));
    QTest::keyClick(grid, Qt::Key_F2);
    settle();
    auto* editor = qobject_cast<QLineEdit*>(grid->labelEditor());
    ASSERT_NE(editor, nullptr);
    // The same key renames a tab when the strip has the focus, so no tab edit may have started.
    EXPECT_FALSE(screen->controller().state().inlineTopicEditId) << "F2 in the grid is the grid's";
    editor->setText("Pecahan");
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(layer->transitTables().getById(table.id).value().subtopics.first().label, "Pecahan");

    // Set before Enter is pressed, because the replaced picker answers at once with what this
    // holds.
    pickedDate = QDate(2026, 2, 1);
    grid->setFocus();
    grid->setCurrentIndex(model.index(3, TransitGridModel::kFirstSubtopicColumn));
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
    EXPECT_EQ(model.index(3, TransitGridModel::kFirstSubtopicColumn).data().toString(), "01/02");
    // Midnight on 1 February in Kuala Lumpur, eight hours ahead of UTC, is 16:00 on 31 January in
    // UTC. The guard at the top keeps this from depending on the machine's zone.
    EXPECT_EQ(layer->transitTables().getById(table.id).value().subtopics.first().tarikDate, "2026-01-31T16:00:00.000Z");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(pickerStarts.last(), QDate(2026, 2, 1)) << "the picker opens on the day shown";
    // On the date row this key clears the day, where on the tab strip it deletes a tab.
    QTest::keyClick(grid, Qt::Key_Delete);
    settle();
    EXPECT_EQ(model.index(3, TransitGridModel::kFirstSubtopicColumn).data().toString(), "");

    // Outside the bulk and delete modes this cell of the button row adds a column, and the new one
    // starts with the same label as the column already there.
    grid->setCurrentIndex(model.index(4, model.actionColumn()));
    QTest::keyClick(grid, Qt::Key_Return);
    settle();
    EXPECT_EQ(model.subtopics().size(), 2) << "Add by Enter";
    EXPECT_EQ(model.subtopics().last().label, "Pecahan");
}

TEST_F(TransitTableEditorScreenTest, RpmAndExportSaveTheRowsFirstAndStayWhenOneCannotBe) {
    table = tables().addSubtopic(table.id, table.topicPages.front().id, "Bab 1").value();
    auto screen = makeScreen(table.id);
    TransitGridPanel* panel = screen->gridPanel();
    TransitGridModel& model = panel->model();
    refuseEveryWriteTo("transitsheets");
    // Leaves a row that cannot be saved, so that both buttons below have something to fail on.
    // They try to save first and go nowhere when that fails.
    screen->controller().chooseCellValue(table, std::nullopt, "student-x", model.subtopics().first().id, "TH");
    const QModelIndex rpm = model.index(4, TransitGridModel::kFirstSubtopicColumn);
    panel->press(TransitGridModel::Button::column, rpm);
    panel->press(TransitGridModel::Button::tpColumn, model.index(4, model.tpColumn()));
    EXPECT_TRUE(routes.isEmpty());
    acceptWrites();
    // The row is still waiting from before, so the same press now saves it and goes on; exactly
    // one route shows that the refused presses were not replayed.
    panel->press(TransitGridModel::Button::column, rpm);
    ASSERT_EQ(routes.size(), 1);
    // The title travels in the query, so the space in "Bab 1" becomes %20.
    EXPECT_EQ(routes.first(), "/forms/table/" + table.id + "/subpage/subtopic/" + model.subtopics().first().id + "?title=Bab%201");
    panel->press(TransitGridModel::Button::tpColumn, model.index(4, model.tpColumn()));
    // The table is an English one, so the column's title is ML where a Malay table has TP. Only
    // the start is compared, as the page id follows it.
    EXPECT_TRUE(routes.last().startsWith("/forms/table/" + table.id + "/subpage/tp/tp?title=ML&topicPageId="));
}

TEST_F(TransitTableEditorScreenTest, CalcAsksThenWritesAndDeleteModeAsksBeforeColumnsGo) {
    for (const char* label : {"1.1", "1.2"}) table = tables().addSubtopic(table.id, table.topicPages.front().id, label).value();
    auto screen = makeScreen(table.id);
    TransitGridPanel* panel = screen->gridPanel();
    TransitGridModel& model = panel->model();
    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Calculate TP automatically?");
        return int(QDialog::Accepted);
    });
    panel->press(TransitGridModel::Button::rowAction, model.index(5, model.actionColumn()));
    settle();
    // The cells still hold the mastered default, and a student who has mastered each column scores
    // 6.
    EXPECT_EQ(model.index(5, model.tpColumn()).data().toString(), "6");
    EXPECT_EQ(notices.last(), "TP scores calculated automatically.");
    // Scores exist by now, so a second question follows the first. The answers are used in the
    // order they were queued: yes to calculating, no to overwriting.
    desktop.answerModal(QDialog::Accepted);
    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Existing TP scores found");
        return 0;  // cancelled: nothing is written
    });
    const Timestamp before = layer->transitSheets().getByTableId(table.id).value()->sheetUpdatedAt;
    // Moves the clock on so that a write would leave a different time stamp. Without it the
    // comparison below could pass even if the sheet had been written again.
    clock.advanceMilliseconds(1000);
    panel->press(TransitGridModel::Button::rowAction, model.index(5, model.actionColumn()));
    EXPECT_EQ(layer->transitSheets().getByTableId(table.id).value()->sheetUpdatedAt, before);

    panel->press(TransitGridModel::Button::deleteToggle, model.index(3, model.actionColumn()));
    // In delete mode a column's button marks the column for deletion instead of opening its page.
    panel->press(TransitGridModel::Button::column, model.index(4, TransitGridModel::kFirstSubtopicColumn));
    settle();
    EXPECT_TRUE(model.index(2, TransitGridModel::kFirstSubtopicColumn).data(TransitGridModel::StagedRole).toBool());
    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Delete subtopic");
        return int(QDialog::Rejected);
    });
    // The action cell is Save while columns are being marked, and it asks first. The rejected
    // answer must leave both the mode and the marked column, since the next press relies on them.
    panel->press(TransitGridModel::Button::action, model.index(4, model.actionColumn()));
    EXPECT_TRUE(screen->controller().state().subtopicDeleteMode) << "a cancelled confirmation keeps the mode";
    desktop.answerModal(QDialog::Accepted);
    panel->press(TransitGridModel::Button::action, model.index(4, model.actionColumn()));
    settle();
    EXPECT_EQ(model.subtopics().size(), 1);
    EXPECT_FALSE(screen->controller().state().subtopicDeleteMode);
}

TEST_F(TransitTableEditorScreenTest, ALongPressOpensAColumnsOptionsAndClearsADate) {
    table = tables().addSubtopic(table.id, table.topicPages.front().id, "1.1").value();
    table = tables().updateSubtopicDate(table.id, table.subtopics.first().id, QString("2026-03-04T00:00:00.000Z")).value();
    auto screen = makeScreen(table.id);
    TransitGrid* grid = screen->gridPanel()->grid();
    TransitGridModel& model = screen->gridPanel()->model();
    const QPoint label = grid->visualRect(model.index(2, TransitGridModel::kFirstSubtopicColumn)).center();
    desktop.answerModal([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "1.1");
        // The value returned is the dialog's result, here the choice to delete. It starts delete
        // mode with this column marked, and the column is not gone until that is saved.
        return kDeleteSubtopic;
    });
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, label);
    // The last argument makes QTest wait before the release, so the press lasts long enough. The
    // fixture's hand-moved timers are not used here, unlike for the tab strip.
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, label, TransitGrid::kLongPressMs);
    settle();
    EXPECT_TRUE(screen->controller().state().subtopicDeleteMode);
    EXPECT_EQ(screen->controller().state().stagedSubtopicDeletions, QStringList{table.subtopics.first().id});
    // Ends the mode before the next press, so the date is pressed in the normal state.
    screen->controller().cancelSubtopicDeleteMode();
    settle();

    const QPoint date = grid->visualRect(model.index(3, TransitGridModel::kFirstSubtopicColumn)).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, date);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, date, TransitGrid::kLongPressMs);
    settle();
    // The long press clears the stored day, and its release must not count as a click too, which
    // would open the picker.
    EXPECT_FALSE(layer->transitTables().getById(table.id).value().subtopics.first().tarikDate);
    EXPECT_TRUE(pickerStarts.isEmpty()) << "a long press opens no picker";
}

TEST_F(TransitTableEditorScreenTest, ANineColumnPageLooksAsDesignedInEveryMode) {
    // The dates below are stored as midnight UTC, so in this zone the day shown is the day
    // written.
    const test::TimeZoneGuard zone("UTC");
    const ClassGroup five = addClass("5 Bestari");
    addStudents(five.id, {"Aisyah binti Rahman", "Irfan Hakim", "Mei Ling", "Siti Nur Aliya", "Zulkifli"});
    TransitTable nine = addTable(five.id, "Matematik Tahun 5", TransitTableLanguage::bahasaMelayu);
    for (int column = 1; column <= 9; ++column) {
        nine = tables().addSubtopic(nine.id, nine.topicPages.front().id, QString("1.1.%1").arg(column)).value();
        (void)tables().updateSubtopicDate(nine.id, nine.subtopics.last().id, QString("2026-03-%1T00:00:00.000Z").arg(column, 2, 10, QChar('0')));
    }
    nine = layer->transitTables().getById(nine.id).value();
    const QStringList marks{"/", "TH", "", "/", "/", "TH", "/", "", "/"};
    const std::vector<Student> students = layer->students().getByClassGroup(five.id).value();
    for (int row = 0; row < int(students.size()); ++row) {
        QMap<QString, QString> values;
        // Each student starts four marks further on and wraps round: row 1 starts at index 4, and
        // row 3 at 12 % 9 = 3. The rows thus differ, yet the picture is the same in each run.
        int at = row * 4;
        for (const TransitSubtopic& column : nine.subtopics) values.insert(column.id, marks[(at++) % marks.size()]);
        // The fourth student has no score, to show an empty one; the others get 1, 6, 5 and 3.
        const QString tp = row == 3 ? QString() : QString::number(1 + (row * 5) % 6);
        ASSERT_TRUE(tables().saveRow(nine.id, students[size_t(row)].id, values, nine.topicPages.front().id, tp).isSuccess());
    }
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // A new screen for each look starts in normal mode again, whatever mode the last one ended
        // in, and is built under the theme and texts just installed.
        auto screen = makeScreen(nine.id);
        screen->resize(1180, 620);
        settle();
        const auto shoot = [&](const char* mode) {
            for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
            EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), QString("transit_grid_nine_columns_") + mode,
                                                     look.dark, look.malay));
        };
        shoot("normal");
        screen->controller().setBulkEditMode(true);
        shoot("bulk");
        // Entered straight from bulk mode, with the third column marked so that the picture shows
        // marked and unmarked columns side by side.
        screen->controller().beginSubtopicDeleteMode();
        screen->controller().toggleSubtopicDeletion(nine.subtopics.at(2).id);
        shoot("delete");
    }
}

TEST_F(TransitTableEditorScreenTest, TheEditorAndTheConfirmationLookAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makeScreen(table.id);
        for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "transit_table_editor_screen", look.dark,
                                                 look.malay));
        // Built directly instead of by deleting a tab, so the table keeps its three tabs for the
        // next look.
        const auto dialog = deleteTopicTabQuestion(topicPageDeleteLines("Unit 1", {}));
        // The width is fixed and the height follows the text, which differs between the languages.
        dialog->resize(440, dialog->sizeHint().height());
        dialog->show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog->grab().toImage(), "transit_delete_topic_tab_dialog", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace transit_table_editor_screen_test
}  // namespace sk
