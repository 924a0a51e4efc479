/*
 * Checks bulk editing of columns in the transit table editor and the dialog that supplies a
 * column's values. In the editor tests columns are staged for a topic page, beginBulkConfirmation
 * decides whether there is something to ask the teacher, and applyBulkColumnEdits writes the
 * staged values to the pupils' rows. The fixture's helpers read the stored table and sheet afresh
 * on each call, so the checks see what was written and not what the editor holds. The dialog tests
 * need no fixture: they drive the choice list, and the import from pasted text through extract to
 * a preview, on plain values.
 */
#include "state/transit/transit_bulk_edit_dialog_controller.h"
#include "state/transit/transit_table_editor_controller.h"

#include "application/transit/transit_service_fixture.h"
#include "domain/entities/transit/transit_star_choices.h"
#include "state/transit/transit_topic_page_rules.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace transit_bulk_column_edit_test {
namespace {

using Notice = TransitTableEditorController::Notice;
using Confirmation = TransitTableEditorController::BulkConfirmation;
using Kind = TransitTableEditTableColumnKind;

class TransitBulkColumnEditTest : public test::TransitServiceFixture {
protected:
    // table is declared before editor, so it exists when editor takes its id. The service belongs
    // to the base class and is ready before either.
    TransitBulkColumnEditTest() : table(twoPages()), editor(service, table.id) {}

    TransitTable twoPages() {
        TransitTable made = created(QStringLiteral("Sains"), TransitTableLanguage::english);
        made = service.addTopicPage(made.id, QStringLiteral("Unit 2")).value();
        // Both subtopics go on the first page, labelled 1.1 and 1.2. Each service call returns the
        // changed table, so made has to be replaced every time.
        for (int column = 0; column < 2; ++column)
            made = service.addSubtopic(made.id, resolvedTopicPages(made).first().id, QString("1.%1").arg(column + 1))
                       .value();
        return made;
    }
    TransitTable stored() { return storedTable(table.id); }
    std::optional<TransitSheet> sheet() { return storedSheet(table.id); }
    // Looks on the first page only, so index 0 is subtopic 1.1 and index 1 is 1.2, whichever page
    // the editor has open.
    QString column(int index) { return transitSubtopicsForPage(stored(), page(0)).at(index).id; }
    QString page(int index) { return resolvedTopicPages(stored()).at(index).id; }
    static std::vector<Student> students(const QStringList& ids) { return studentsWithIds(ids); }
    // Values are paired with the rows by position, so a list shorter than the rows leaves the
    // later pupils without a staged value.
    TransitTableEditTableColumnDraft subtopicColumn(int index, const std::vector<Student>& rows,
                                                    const QStringList& values) {
        return {column(index), QString("1.%1").arg(index + 1), Kind::subtopic, transitValuesByStudent(rows, values)};
    }
    // This key names no page; the page comes from the argument given when the column is staged.
    TransitTableEditTableColumnDraft tpColumn(const std::vector<Student>& rows, const QStringList& values) {
        return {QStringLiteral("tp"), QStringLiteral("TP"), Kind::tp, transitValuesByStudent(rows, values)};
    }
    // A missing pupil or subtopic reads as an empty string, but the sheet itself has to be stored
    // before this is called. The same holds for tpOn.
    QString cell(const QString& studentId, const QString& subtopicId) {
        return sheet()->rows.value(studentId).subtopicValues.value(subtopicId);
    }
    QString tpOn(const QString& studentId, const QString& pageId) {
        return sheet()->rows.value(studentId).tpValuesByPageId.value(pageId);
    }
    // Does both halves of a confirmation in one go. Tests that need something to happen between
    // the two call the methods themselves.
    bool confirm(const std::vector<Student>& rows) {
        return editor.beginBulkConfirmation(stored(), sheet()) == Confirmation::askTeacher &&
               editor.applyBulkColumnEdits(stored(), rows);
    }

    TransitTable table;
    TransitTableEditorController editor;
};

TEST_F(TransitBulkColumnEditTest, StagingTwiceKeepsTheSecondValuesInTheFirstPlace) {
    const auto rows = students({"s1", "s2"});
    editor.setBulkEditMode(true);
    editor.stageBulkColumn(page(0), subtopicColumn(0, rows, {"/", "/"}));
    editor.stageBulkColumn(page(0), tpColumn(rows, {"3", "4"}));
    // The same column again, now with one value for two pupils. The new list replaces the old one
    // as a whole, so s1 previews TH and s2 has nothing staged, not the earlier slash, while the
    // column keeps its place before TP.
    editor.stageBulkColumn(page(0), subtopicColumn(0, rows, {"TH"}));
    EXPECT_EQ(editor.bulkColumnLabels(), (QStringList{"1.1", "TP"}));
    EXPECT_EQ(editor.bulkPreviewValue(column(0), "s1"), "TH");
    EXPECT_EQ(editor.bulkPreviewValue(column(0), "s2"), std::nullopt) << "beyond the values the cell keeps its own";
    EXPECT_EQ(editor.bulkPreviewValue(TransitStudentRow::tpColumnKeyForPage(page(0)), "s2"), "4");
    EXPECT_EQ(editor.bulkPreviewValue(TransitStudentRow::tpColumnKeyForPage(page(1)), "s2"), std::nullopt);

    editor.setBulkEditMode(false);
    EXPECT_TRUE(editor.state().bulkColumns.isEmpty()) << "Cancel drops the staged columns";
    // Entering bulk edit also ends the subtopic delete mode, so no marked deletion is carried into
    // it.
    editor.markSubtopicForDeletion(column(1));
    editor.setBulkEditMode(true);
    EXPECT_FALSE(editor.state().subtopicDeleteMode);
    EXPECT_TRUE(editor.state().stagedSubtopicDeletions.isEmpty());
}

TEST_F(TransitBulkColumnEditTest, ASortedGridConfirmsEachValueIntoItsOwnPupil) {
    // s4 gets a stored row but no staged value, to show that confirming leaves such a row alone.
    ASSERT_TRUE(service.saveRow(table.id, "s4", {{column(0), "TH"}}, page(0), "2").isSuccess());
    const auto sorted = students({"s3", "s1", "s2"});
    editor.setBulkEditMode(true);
    // The values belong to s3, s1 and s2 in this order. Each has to be tied to its pupil's id, not
    // to a row number, or the different order at confirming would give s1 the value meant for s3.
    // The spaces around b are dropped on the way to the sheet.
    editor.stageBulkColumn(page(0), subtopicColumn(0, sorted, {"a", " b ", ""}));
    editor.toggleNameSort();
    // Confirmed in another order, with a pupil added meanwhile.
    ASSERT_TRUE(confirm(students({"s1", "s2", "s3", "s4"})));
    EXPECT_EQ(cell("s3", column(0)), "a");
    EXPECT_EQ(cell("s1", column(0)), "b");
    EXPECT_EQ(cell("s2", column(0)), "");
    EXPECT_EQ(cell("s4", column(0)), "TH") << "a pupil nothing was staged for stays as stored";
    EXPECT_EQ(tpOn("s4", page(0)), "2");
    EXPECT_FALSE(editor.state().bulkEditMode);
    EXPECT_TRUE(editor.state().bulkColumns.isEmpty());
}

TEST_F(TransitBulkColumnEditTest, ATpColumnStagedOnOnePageIsWrittenToThatPage) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    const auto rows = students({"s1", "s2"});
    editor.setBulkEditMode(true);
    editor.stageBulkColumn(page(0), tpColumn(rows, {"5", "6"}));
    // Changes the page between staging and confirming: the target has to come from the staged
    // column and not from the page that happens to be open.
    ASSERT_TRUE(editor.openTopicPage(stored(), sheet(), page(1)));
    ASSERT_TRUE(confirm(rows));
    EXPECT_EQ(tpOn("s1", page(0)), "5");
    EXPECT_EQ(tpOn("s2", page(0)), "6");
    EXPECT_EQ(tpOn("s1", page(1)), "");
    EXPECT_EQ(notices.takeLast().at(0).value<Notice>(), Notice::bulkEditsApplied);
}

TEST_F(TransitBulkColumnEditTest, ACellSavedBesideTheConfirmationStays) {
    ASSERT_TRUE(service.saveRow(table.id, "s1", {{column(1), "/"}}, page(0), "4").isSuccess());
    const auto rows = students({"s1"});
    editor.setBulkEditMode(true);
    editor.stageBulkColumn(page(0), subtopicColumn(0, rows, {"TH"}));
    // The sheet read here is already old when the edits are applied. Applying has to start from
    // the row as it is stored by then: 1.2 of s1 goes from / to TH in between, and writing the
    // older row back would undo that.
    ASSERT_EQ(editor.beginBulkConfirmation(stored(), sheet()), Confirmation::askTeacher);
    // While the teacher reads the question, a single cell's save goes through.
    ASSERT_TRUE(service.saveRow(table.id, "s1", {{column(1), "TH"}}, page(0), "4").isSuccess());
    ASSERT_TRUE(editor.applyBulkColumnEdits(stored(), rows));
    EXPECT_EQ(cell("s1", column(0)), "TH");
    EXPECT_EQ(cell("s1", column(1)), "TH");
    EXPECT_EQ(tpOn("s1", page(0)), "4");
}

TEST_F(TransitBulkColumnEditTest, AFailingRowStopsWithTheModeAndTheStagedColumnsKept) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    const auto rows = students({"s1", "s2"});
    editor.setBulkEditMode(true);
    editor.stageBulkColumn(page(0), subtopicColumn(0, rows, {"/", "/"}));
    ASSERT_EQ(editor.beginBulkConfirmation(stored(), sheet()), Confirmation::askTeacher);
    // Writes are refused only once the question has been reached, so the failure falls in the
    // apply step. The mode and the staged column must survive it, or the teacher would have to
    // enter the values again.
    refuseEveryWriteTo("transitsheets");
    EXPECT_FALSE(editor.applyBulkColumnEdits(stored(), rows));
    acceptWrites();
    EXPECT_TRUE(editor.state().bulkEditMode);
    EXPECT_EQ(editor.bulkColumnLabels(), (QStringList{"1.1"}));
    EXPECT_EQ(notices.takeLast().at(0).value<Notice>(), Notice::somethingWentWrong);
}

TEST_F(TransitBulkColumnEditTest, NothingStagedLeavesTheModeAndAnUnsavedRowStopsTheConfirmation) {
    editor.setBulkEditMode(true);
    // With nothing staged there is no question to ask, so the same call simply ends the mode.
    EXPECT_EQ(editor.beginBulkConfirmation(stored(), sheet()), Confirmation::leftMode);
    EXPECT_FALSE(editor.state().bulkEditMode);

    editor.setBulkEditMode(true);
    editor.stageBulkColumn(page(0), subtopicColumn(0, students({"s1"}), {"/"}));
    refuseEveryWriteTo("transitsheets");
    // The save behind this edit is refused, which leaves s2 with an unsaved value. The
    // confirmation has to stop there and keep both the mode and the one staged column.
    editor.setSubtopicValue(sheet(), "s2", column(1), "TH");
    EXPECT_EQ(editor.beginBulkConfirmation(stored(), sheet()), Confirmation::rowsNotSaved);
    acceptWrites();
    EXPECT_TRUE(editor.state().bulkEditMode);
    EXPECT_EQ(editor.state().bulkColumns.size(), 1);
}

TEST_F(TransitBulkColumnEditTest, TheEditTablePagesColumnsAreStagedAndTheTeacherTold) {
    QSignalSpy notices(&editor, &TransitTableEditorController::notice);
    const auto rows = students({"s1"});
    editor.setBulkEditMode(true);
    // Two columns staged in one call keep their order. The TP key is made for the page, as TP
    // values are stored per page, while the subtopic key needs only the subtopic's id.
    editor.stageEditTableColumns(page(1), {tpColumn(rows, {"2"}), subtopicColumn(1, rows, {"TH"})});
    ASSERT_EQ(editor.state().bulkColumns.size(), 2);
    EXPECT_EQ(editor.state().bulkColumns.at(0).key, TransitStudentRow::tpColumnKeyForPage(page(1)));
    EXPECT_EQ(editor.state().bulkColumns.at(1).key, "subtopic:" + column(1));
    EXPECT_EQ(notices.takeLast().at(0).value<Notice>(), Notice::bulkEditsStaged);
}

// --- The column dialog

using Dialog = TransitBulkEditDialogController;

// Normalising an empty object fills in the default choices, which gives the tests ids such as
// subtopic-mastered to compare with.
Json subtopicSettings() { return normalizeTransitSubtopicStarChoiceSettings(Json::object(), TransitTableLanguage::english); }

TEST(TransitBulkEditDialog, TheFirstChoiceIsTheCommonValueElseTheBlankOption) {
    const Json settings = subtopicSettings();
    struct Case {
        QStringList values;
        std::optional<QString> id;
    };
    // In turn: one shared value, two different ones, no rows at all, and a shared value that no
    // choice stands for. Only the first selects something other than blank.
    const Case cases[] = {
        {{"/", "/", "/"}, QStringLiteral("subtopic-mastered")},
        {{"/", "TH"}, QStringLiteral("subtopic-blank")},
        {{}, QStringLiteral("subtopic-blank")},
        {{"x", "x"}, QStringLiteral("subtopic-blank")},
    };
    for (const Case& c : cases) EXPECT_EQ(initialTransitBulkChoiceId(settings, c.values), c.id) << c.values.join(",").toStdString();
    const Json tp = normalizeTransitTpStarChoiceSettings(Json::object());
    Json noBlank = tp;
    Json options = Json::array();
    for (const Json& option : tp["options"])
        if (option["symbol"] != "") options.push_back(option);
    // With the blank option taken out, differing values have nothing to fall back on, so no choice
    // is selected at the start.
    noBlank["options"] = options;
    EXPECT_EQ(initialTransitBulkChoiceId(noBlank, {"5", "6"}), std::nullopt);
    EXPECT_EQ(Dialog(settings, {" TH ", "TH"}).state().chosenChoiceId, "subtopic-absent") << "values are made canonical";
}

TEST(TransitBulkEditDialog, ImportCancelImportRestoresTheColumnsValues) {
    Dialog dialog(subtopicSettings(), {"/", "TH"});
    dialog.beginImport();
    EXPECT_EQ(dialog.state().pasteText, "/\nTH");
    // Typed text lasts only until the import is left; beginning again rebuilds the field from the
    // column's values, one to a line.
    dialog.editText("typed");
    dialog.goBack();
    EXPECT_EQ(dialog.state().mode, Dialog::Mode::edit);
    dialog.beginImport();
    EXPECT_EQ(dialog.state().pasteText, "/\nTH");
}

TEST(TransitBulkEditDialog, OkWithNothingChosenGivesEmptyValuesForEveryRow) {
    Dialog dialog(subtopicSettings(), {"/", "/", "/"});
    // Choosing nothing is still an answer: the result is one empty string for each of the three
    // rows, not an empty list, so it still lines up with the pupils.
    dialog.choose(std::nullopt);
    EXPECT_EQ(dialog.chosenValues(), (QStringList{"", "", ""}));
    dialog.choose(QStringLiteral("subtopic-absent"));
    EXPECT_EQ(dialog.chosenValues(), (QStringList{"TH", "TH", "TH"}));
}

TEST(TransitBulkEditDialog, ExtractFitsTheValuesAndSaysWhatItFound) {
    Dialog dialog(subtopicSettings(), {"", "", "", ""});
    dialog.beginImport();
    // The blank line in the middle counts as a value and the final line break does not, so /, an
    // empty value and TH make three. A fourth empty value is added to fit the four rows, and the
    // message carries both numbers, 3 found and 4 rows.
    dialog.editText("/\n\nTH\n");
    dialog.extract();
    EXPECT_EQ(dialog.state().step, Dialog::Step::preview);
    EXPECT_EQ(dialog.previewResult(), (QStringList{"/", "", "TH", ""}));
    EXPECT_EQ(dialog.state().message, (Dialog::Message{Dialog::MessageKind::fewerValues, 3, 4}));
    // Going back moves one step at a time: from the preview to the input here, and only from the
    // input out of the import mode.
    dialog.goBack();
    EXPECT_EQ(dialog.state().step, Dialog::Step::input);
    EXPECT_EQ(dialog.state().mode, Dialog::Mode::import);
    EXPECT_TRUE(dialog.state().message) << "the message shows again under the field";

    // Commas separate values as well. Six values for four rows keep the first four, and the
    // message gives 6 and 4.
    dialog.editText("1,2,3,4,5,6");
    EXPECT_FALSE(dialog.state().message) << "typing clears the message";
    dialog.extract();
    EXPECT_EQ(dialog.state().message, (Dialog::Message{Dialog::MessageKind::moreValues, 6, 4}));
    EXPECT_EQ(dialog.previewResult(), (QStringList{"1", "2", "3", "4"}));

    dialog.goBack();
    dialog.paste(QStringLiteral("  \n "));
    EXPECT_EQ(dialog.state().pasteText, "1,2,3,4,5,6") << "a blank clipboard changes nothing";
    // After clearing there is no result left. Extracting the empty text then finds 0 values for 4
    // rows, so the dialog stays on the input step and does not open an empty preview.
    dialog.clear();
    EXPECT_EQ(dialog.previewResult(), std::nullopt);
    dialog.extract();
    EXPECT_EQ(dialog.state().step, Dialog::Step::input);
    EXPECT_EQ(dialog.state().message, (Dialog::Message{Dialog::MessageKind::noValues, 0, 4}));
    // One character over the limit is the shortest text that is refused. The field was cleared
    // before, so it has to be empty still, not cut to the limit.
    dialog.paste(QString(kTransitPasteTextLimit + 1, QLatin1Char('/')));
    EXPECT_EQ(dialog.state().message, (Dialog::Message{Dialog::MessageKind::clipboardTooLarge, 0, 4}));
    EXPECT_TRUE(dialog.state().pasteText.isEmpty()) << "a text over the limit changes nothing";
    // Semicolons separate values too. Four values fit the four rows exactly, so there is nothing
    // to report and the message about the refused paste is gone.
    dialog.paste(QStringLiteral("a;b;c;d"));
    dialog.extract();
    EXPECT_FALSE(dialog.state().message);
    EXPECT_EQ(dialog.previewResult(), (QStringList{"a", "b", "c", "d"})) << "values are kept as parsed";
}

}  // namespace
}  // namespace transit_bulk_column_edit_test
}  // namespace sk
