/*
 * Drives the page that edits a transit table as one grid, by paste, by keyboard and through its
 * controller, and checks what it reports and hands back. Confirming passes column drafts to a
 * callback that keeps them in handedBack, and leaving calls another that counts in left. One test
 * carries the drafts on through a provider to an open editor, which stages them. Text on the page
 * is in the interface language, while the table itself is Malay.
 */
#include "features/transit/transit_table_edit_table_page.h"

#include "features/transit/transit_grid_panel.h"
#include "features/transit/transit_screen_fixture.h"
#include "state/transit/transit_edit_table_controller.h"
#include "state/transit/transit_topic_page_rules.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace transit_table_edit_table_page_test {
namespace {

class TransitTableEditTablePageTest : public test::TransitScreenFixture {
protected:
    TransitTableEditTablePageTest() {
        group = addClass("5 Amanah");
        addStudents(group.id, {"Aisyah", "Irfan", "Mei Ling"});
        table = addTable(group.id, "Sains Tahun 5", TransitTableLanguage::bahasaMelayu);
        // Each call returns the table with the new column, so after the loop the member holds both
        // subtopics, in this order.
        for (const char* label : {"1.1", "1.2"})
            table = tables().addSubtopic(table.id, table.topicPages.front().id, label).value();
    }
    std::unique_ptr<TransitTableEditTablePage> openPage(const QString& tableId, std::optional<QString> pageId = {}) {
        TransitTableEditTablePageSeams seams{desktop, appBarRegistry(),
                                             [this](const QList<TransitTableEditTableColumnDraft>& columns) {
                                                 // The optional stays empty until the page hands
                                                 // something over, so a test can tell a confirm that
                                                 // gave nothing from one that gave an empty list.
                                                 handedBack = columns;
                                             },
                                             [this] { ++left; }};
        auto page = std::make_unique<TransitTableEditTablePage>(std::make_unique<TransitEditorSources>(*container, tableId),
                                                                std::move(pageId), std::move(seams));
        page->resize(720, 420);
        page->show();
        QApplication::setActiveWindow(page.get());
        settle();
        return page;
    }

    ClassGroup group;
    TransitTable table;
    std::optional<QList<TransitTableEditTableColumnDraft>> handedBack;
    int left = 0;
};

TEST_F(TransitTableEditTablePageTest, CtrlVPastesAtTheFocusedCellAndConfirmHandsTheColumnsBack) {
    auto page = openPage(table.id);
    QTableView* grid = page->grid();
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // Two leading columns, then 1.1 at index 2, 1.2 at 3 and TP at 4.
    EXPECT_EQ(grid->model()->columnCount(), 5);
    EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), "TP");
    grid->setCurrentIndex(grid->model()->index(1, 3));
    // Each line has four fields, but the number and the name are dropped: with the focus on row 1,
    // column 3, "Menguasai" lands there and "5" in the TP column beside it. The second line fills
    // row 2 by position, although its name is not that of the student on that row.
    desktop.setClipboardText("1.\tAISYAH\tMenguasai\t5\n2.\tANAMAH BINTI NOORDIN\tcemerlang\t4");
    QTest::keySequence(grid, QKeySequence::Paste);
    settle();
    EXPECT_EQ(page->statusBox()->text(), "Pasted 2 rows into the table.");
    EXPECT_EQ(grid->model()->index(1, 3).data().toString(), "Menguasai");
    EXPECT_EQ(grid->model()->index(2, 4).data().toString(), "4");
    // The cell counted is "cemerlang", which is not a known mark; "Menguasai" is one, as the check
    // on the handed back value shows.
    EXPECT_EQ(page->invalidBanner()->text(), "1 invalid cell will be converted into blank when you confirm.");
    EXPECT_TRUE(page->invalidBanner()->isVisibleTo(page.get()));

    QTest::keyClick(grid, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(handedBack);
    // Column 1.1 was not touched and is left out, so only 1.2 and TP come back.
    ASSERT_EQ(handedBack->size(), 2);
    const QString irfan = page->controller()->students().at(1).id;
    EXPECT_EQ(handedBack->at(0).label, "1.2");
    EXPECT_EQ(handedBack->at(0).valuesByStudentId.value(irfan), "/") << "a typed label becomes its symbol";
    EXPECT_EQ(handedBack->at(1).columnId, "tp");

    QTest::keyClick(grid, Qt::Key_Escape);
    // One in total, so confirming and then pressing Escape do not both count as leaving.
    EXPECT_EQ(left, 1);
}

TEST_F(TransitTableEditTablePageTest, NothingEditedSaysSoAndAMissingTableSaysSo) {
    auto page = openPage(table.id);
    page->confirm();
    EXPECT_FALSE(handedBack);
    EXPECT_EQ(page->statusBox()->text(), "No edited cells were detected to apply.");
    // Blanks alone count as no rows, and the page answers with a message instead of pasting an
    // empty cell.
    desktop.setClipboardText("   ");
    page->pasteAtCurrentCell();
    EXPECT_EQ(page->statusBox()->text(), "No table rows were detected in the clipboard content.");
    auto missing = openPage("no-such-table");
    EXPECT_EQ(missing->messageLabel()->text(), "Transit table not found.");
}

TEST_F(TransitTableEditTablePageTest, TheEditorStagesWhatThePageHandedBack) {
    // The editor stays open through the whole test, because it is the one that picks up the result
    // further down.
    auto editor = openEditor(table.id, editorSeams(), QSize(900, 560));
    TransitGridPanel* panel = editor->gridPanel();
    // Bulk mode has to be on first: in it the row action goes to the edit page, while outside it
    // the same button asks to calculate TP.
    panel->press(TransitGridModel::Button::bulkToggle, panel->model().index(1, panel->model().actionColumn()));
    panel->press(TransitGridModel::Button::rowAction, panel->model().index(5, panel->model().actionColumn()));
    ASSERT_FALSE(routes.isEmpty());
    // The page id contains a colon, which the query carries as %3A. The replacement works on a
    // copy, since QString::replace changes the string it is called on.
    EXPECT_EQ(routes.last(), "/forms/table/" + table.id + "/edit-table?pageId=" +
                                 QString(resolvedTopicPages(table).first().id).replace(":", "%3A"));
    auto page = openPage(table.id, resolvedTopicPages(table).first().id);
    // The controller counts students and editable columns from zero, without headers, so 0, 0 is
    // the first student under 1.1. The same cell is row 5 in the editor's grid, below its five
    // header rows.
    page->controller()->setCellText(0, 0, "TH");
    page->confirm();
    ASSERT_TRUE(handedBack);
    // Stands in for the route's return: the drafts go into the provider, and the editor stages
    // them and empties it, so the same result is not staged twice.
    container->read(transitEditTableResultProvider(table.id)).set(*handedBack);
    settle();
    EXPECT_EQ(editor->controller().state().bulkColumns.size(), 1);
    EXPECT_EQ(notices.last(), "Edits staged for bulk confirm. Use Cancel to discard them.");
    EXPECT_FALSE(container->read(transitEditTableResultProvider(table.id)).state()) << "taken once";
    EXPECT_EQ(panel->model().index(5, TransitGridModel::kFirstSubtopicColumn).data().toString(), "TH");
}

TEST_F(TransitTableEditTablePageTest, ThePageWithABannerLooksAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto page = openPage(table.id);
        // Not a known mark, so it brings up the banner, while the next line sets a valid one.
        // Nothing is confirmed, so the stored table is the same for each look.
        page->controller()->setCellText(0, 0, "Cemerlang");
        page->controller()->setCellText(1, 1, "Menguasai");
        desktop.setClipboardText("TH");
        page->grid()->setCurrentIndex(page->grid()->model()->index(2, 3));
        page->pasteAtCurrentCell();
        settle();
        EXPECT_TRUE(test::matchesThemedReference(page->grab().toImage(), "transit_table_edit_table_page", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace transit_table_edit_table_page_test
}  // namespace sk
