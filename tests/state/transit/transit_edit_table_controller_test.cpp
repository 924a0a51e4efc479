/*
 * Checks the page on which a whole transit table can be typed or pasted like a spreadsheet. The
 * controller is built from a table, its stored sheet and the students, and keeps edits in its own
 * grid of cells. Pasting, typing and clearing change that grid and its status; apply() then turns
 * the edited columns into drafts or reports that nothing changed. Because the sheet is read when
 * the page is opened, tests store their values first and open the page afterwards.
 */
#include "state/transit/transit_edit_table_controller.h"

#include "application/transit/transit_service_fixture.h"
#include "state/transit/transit_topic_page_rules.h"

#include <gtest/gtest.h>

namespace sk {
namespace transit_edit_table_controller_test {
namespace {

using Status = TransitEditTableController::Status;
using Kind = TransitTableEditTableColumnKind;

// Gives a 6 by 6 grid: students s1 to s6 as rows, subtopics 1.1 to 1.5 as columns 0 to 4, and the
// TP as column 5. The index limits in the tests below rest on these sizes.
class TransitEditTableControllerTest : public test::TransitServiceFixture {
protected:
    TransitEditTableControllerTest() {
        table = created(QStringLiteral("Sains"), TransitTableLanguage::bahasaMelayu);
        for (int column = 0; column < 5; ++column)
            table = service.addSubtopic(table.id, firstPage(), QString("1.%1").arg(column + 1)).value();
        for (int i = 0; i < 6; ++i) ids << QString("s%1").arg(i + 1);
    }
    QString firstPage() { return resolvedTopicPages(table).first().id; }
    std::unique_ptr<TransitEditTableController> open(const QString& pageId = {}) {
        return std::make_unique<TransitEditTableController>(table, storedSheet(table.id), studentsWithIds(ids), pageId);
    }
    static QStringList columnTexts(const TransitEditTableController& page, qsizetype column) {
        QStringList texts;
        for (const auto& row : page.state().cells) texts << row.at(column).text;
        return texts;
    }

    TransitTable table;
    QStringList ids;
};

// pastedRows counts the rows in the clipboard text, not those that found a student: five rows
// pasted at row 3 report 5 although only rows 3, 4 and 5 exist. Six cells pasted at column 2 fill
// columns 2 to 5, and the last two are dropped. Each case opens a new page so that touched marks
// do not carry over.
TEST_F(TransitEditTableControllerTest, APasteFillsFromTheCellAndIsCutAtTheLastStudentAndTheTpColumn) {
    struct Case {
        const char* name;
        qsizetype row;
        qsizetype column;
        QString text;
        qsizetype pasted;
        QList<QPair<qsizetype, qsizetype>> filled;  // the cells whose text became "TH"
    };
    const QString threeRows = "TH\nTH\nTH";
    const QString fiveRows = threeRows + "\nTH\nTH";
    const Case cases[] = {
        {"ThreeRowsAtTheThirdLast", 3, 0, threeRows, 3, {{3, 0}, {4, 0}, {5, 0}}},
        {"FiveRowsAtTheThirdLast", 3, 0, fiveRows, 5, {{3, 0}, {4, 0}, {5, 0}}},
        {"SixCellsAtTheThirdSubtopic", 0, 2, "TH\tTH\tTH\tTH\tTH\tTH", 1, {{0, 2}, {0, 3}, {0, 4}, {0, 5}}},
        {"OneCell", 1, 5, "TH", 1, {{1, 5}}},
    };
    for (const Case& c : cases) {
        auto page = open();
        ASSERT_EQ(page->editableColumnCount(), 6);
        page->pasteAt(c.row, c.column, c.text);
        EXPECT_EQ(page->state().status, Status::pastedRows) << c.name;
        EXPECT_EQ(page->state().pastedRows, c.pasted) << c.name;
        for (qsizetype row = 0; row < 6; ++row)
            for (qsizetype column = 0; column < 6; ++column) {
                // A pasted row is padded to the page's cells, so the rest of it is pasted blank.
                const bool reached = row >= c.row && row < c.row + c.pasted && column >= c.column;
                const auto& cell = page->state().cells.at(row).at(column);
                EXPECT_EQ(cell.touched, reached) << c.name << " " << row << "," << column;
                EXPECT_EQ(cell.text, c.filled.contains({row, column}) ? QString("TH") : reached ? QString() : cell.initial)
                    << c.name << " " << row << "," << column;
            }
    }
    auto page = open();
    page->pasteAt(0, 0, "  \n");
    EXPECT_EQ(page->state().status, Status::noTableRows);
    // One character over the limit is enough for refusal. The check comes before any cell is
    // written, as the untouched first cell shows.
    page->pasteAt(0, 0, QString(kTransitPasteTextLimit + 1, QLatin1Char('/')));
    EXPECT_EQ(page->state().status, Status::clipboardTooLarge);
    EXPECT_FALSE(page->state().cells.at(0).at(0).touched) << "a refused paste changes no cell";
}

// Four kinds of input meet in column 0: a label that has a symbol, two unknown texts, and blanks.
// Only the unknown texts count as invalid. apply() still returns a draft, in which the invalid
// cell of s2 is blank and the label typed for s1 has become "/".
TEST_F(TransitEditTableControllerTest, TypedCellsBecomeSymbolsAndOnlyUnknownTextIsInvalid) {
    auto page = open();
    page->setCellText(0, 0, "Menguasai");
    page->setCellText(1, 0, "Cemerlang");
    page->setCellText(2, 0, "#N/A");
    page->setCellText(3, 0, "  ");
    EXPECT_FALSE(page->isInvalid(0, 0)) << "an option's label becomes its symbol";
    EXPECT_TRUE(page->isInvalid(1, 0));
    EXPECT_TRUE(page->isInvalid(2, 0));
    EXPECT_FALSE(page->isInvalid(3, 0));
    EXPECT_EQ(page->invalidCount(), 2);
    const auto drafts = page->apply();
    ASSERT_TRUE(drafts);
    ASSERT_EQ(drafts->size(), 1);
    EXPECT_EQ(drafts->first().kind, Kind::subtopic);
    EXPECT_EQ(drafts->first().label, "1.1");
    EXPECT_EQ(drafts->first().valuesByStudentId.value("s1"), "/");
    EXPECT_EQ(drafts->first().valuesByStudentId.value("s2"), "");
    EXPECT_EQ(drafts->first().valuesByStudentId.size(), 6) << "every student, also the unchanged ones";
}

// An edit is judged against the value the cell opened with, not by whether it was touched. Typing
// "/" and then the original "TH" leaves nothing to apply, so the result is empty and the status
// says so.
TEST_F(TransitEditTableControllerTest, AValueTypedBackIsNoEditAndClearEmptiesOnlyColumnsThatHeldValues) {
    ASSERT_TRUE(service.saveRow(table.id, "s1", {{transitSubtopicsForPage(table, firstPage()).at(1).id, "TH"}},
                                std::nullopt, "4")
                    .isSuccess());
    auto page = open();
    EXPECT_EQ(page->state().cells.at(0).at(5).text, "4") << "the default page's TP falls back to the row's TP";
    page->setCellText(0, 1, "/");
    page->setCellText(0, 1, "TH");
    EXPECT_EQ(page->apply(), std::nullopt);
    EXPECT_EQ(page->state().status, Status::noEditedCells);

    // Only s1 held values, a "TH" in 1.2 and a "4" in the TP column, so clearing yields two
    // drafts. Their blank values are what removes the stored ones, and the TP draft comes last, as
    // its column does.
    page->clear();
    const auto drafts = page->apply();
    ASSERT_TRUE(drafts);
    QStringList labels;
    for (const auto& draft : *drafts) labels << draft.label;
    EXPECT_EQ(labels, (QStringList{"1.2", "TP"})) << "a column empty everywhere gets none";
    EXPECT_EQ(drafts->last().valuesByStudentId.value("s1"), "");
    EXPECT_EQ(drafts->last().columnId, "tp");
}

// The row's single TP value belongs to the default page, so the "4" saved for s1 must not appear
// on the added page. That page has no subtopics, which leaves the TP as its only editable column,
// at index 0.
TEST_F(TransitEditTableControllerTest, ThePageIdIsTrimmedAndAnotherPagesTpStartsEmpty) {
    ASSERT_TRUE(service.saveRow(table.id, "s1", {}, std::nullopt, "4").isSuccess());
    table = service.addTopicPage(table.id, "Unit 2").value();
    const QString second = resolvedTopicPages(table).at(1).id;
    auto page = open("  " + second + " ");
    EXPECT_EQ(page->pageId(), second);
    EXPECT_TRUE(page->subtopics().isEmpty());
    EXPECT_EQ(page->editableColumnCount(), 1);
    EXPECT_EQ(page->state().cells.at(0).at(0).text, "");
}

}  // namespace
}  // namespace transit_edit_table_controller_test
}  // namespace sk
