/*
 * Checks bulk editing of one subtopic column, from the grid's buttons through the modal dialog to
 * the stored sheet. Two tests run the whole editor: bulk mode is switched on, a column heading
 * opens the dialog, its result is staged in the grid model, and the action button writes it after
 * a confirmation. Modal answers are registered with the scripted desktop before the press that
 * opens the dialog, so that order must be kept. The last test builds the dialog alone and compares
 * its steps with reference pictures in several themes and languages.
 */
#include "features/transit/transit_bulk_edit_dialog.h"

#include "domain/entities/transit/transit_star_choices.h"
#include "features/transit/transit_grid_panel.h"
#include "features/transit/transit_screen_fixture.h"
#include "features/transit/transit_table_editor_screen.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QApplication>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace transit_bulk_edit_dialog_test {
namespace {

using Button = TransitGridModel::Button;

class TransitBulkEditDialogTest : public test::TransitScreenFixture {
protected:
    // addSubtopic returns the updated table, so the member is replaced each time and the second
    // call works from the first one's result.
    TransitBulkEditDialogTest() {
        group = addClass("5 Amanah");
        addStudents(group.id, {"Aisyah", "Irfan", "Mei Ling"});
        table = addTable(group.id, "Sains Tahun 5");
        for (const char* label : {"1.1", "1.2"})
            table = tables().addSubtopic(table.id, table.topicPages.front().id, label).value();
    }
    std::unique_ptr<TransitTableEditorScreen> makeScreen() {
        return openEditor(table.id, editorSeams(), QSize(900, 560));
    }
    // Grid rows 5 to 7 hold the three students in the order shown; the rows above are headings and
    // buttons. The bounds must follow the number of students added in the constructor.
    QStringList shownColumn(TransitGridModel& model, int column) {
        QStringList shown;
        for (int row = 5; row < 8; ++row) shown << model.index(row, column).data().toString();
        return shown;
    }
    // Keyed by student name, so the result does not depend on how the grid is sorted. A student
    // without a row or value comes out as an empty string. The sheet is dereferenced directly, so
    // call this once a bulk edit has been applied.
    QMap<QString, QString> storedColumn(const QString& subtopicId) {
        QMap<QString, QString> byName;
        const TransitSheet sheet = *layer->transitSheets().getByTableId(table.id).value();
        const std::vector<Student> students = layer->students().getByClassGroup(group.id).value();
        for (const Student& student : students)
            byName.insert(student.displayName, sheet.rows.value(student.id).subtopicValues.value(subtopicId));
        return byName;
    }

    ClassGroup group;
    TransitTable table;
};

// Follows one choice through its stages: picked in the dialog, previewed in the grid, held back by
// a rejected question, then stored after an accepted one.
TEST_F(TransitBulkEditDialogTest, AColumnsChoiceIsStagedShownAndWrittenAfterTheQuestion) {
    auto screen = makeScreen();
    TransitGridPanel* panel = screen->gridPanel();
    TransitGridModel& model = panel->model();
    const int first = TransitGridModel::kFirstSubtopicColumn;
    panel->press(Button::bulkToggle, model.index(1, model.actionColumn()));
    desktop.answerModal([](QDialog& shown) {
        auto& dialog = dynamic_cast<TransitBulkEditDialog&>(shown);
        EXPECT_EQ(dialog.windowTitle(), "1.1");
        EXPECT_EQ(dialog.size(), QSize(760, 560));
        // The dialog starts on the choice that matches what the column already shows.
        EXPECT_EQ(dialog.controller().state().chosenChoiceId, "subtopic-mastered") << "every row shows \"/\"";
        dialog.controller().choose(QStringLiteral("subtopic-absent"));
        QTest::keyClick(dialog.primaryButton(), Qt::Key_Space);
        // Returns what the primary button set as the result, so the test does not force acceptance
        // itself.
        return dialog.result();
    });
    panel->press(Button::column, model.index(4, first));
    settle();
    EXPECT_EQ(shownColumn(model, first), (QStringList{"TH", "TH", "TH"})) << "the grid previews the staged column";
    // Rejecting keeps bulk mode on, and the staged column survives too: the second press below
    // stores "TH" without the dialog being opened again.
    desktop.answerModal([](QDialog& question) {
        EXPECT_EQ(question.windowTitle(), "Confirm");
        return int(QDialog::Rejected);
    });
    panel->press(Button::action, model.index(4, model.actionColumn()));
    EXPECT_TRUE(screen->controller().state().bulkEditMode) << "a cancelled confirmation keeps the mode";
    // Answers the second confirmation directly with a result code, since its title was checked the
    // first time.
    desktop.answerModal(QDialog::Accepted);
    panel->press(Button::action, model.index(4, model.actionColumn()));
    settle();
    const QString subtopicId = model.subtopics().first().id;
    EXPECT_EQ(storedColumn(subtopicId), (QMap<QString, QString>{{"Aisyah", "TH"}, {"Irfan", "TH"}, {"Mei Ling", "TH"}}));
    EXPECT_FALSE(screen->controller().state().bulkEditMode);
    EXPECT_EQ(notices.last(), "Bulk column edits applied.");
}

// Pasted lines carry no names and are matched by position, so the sort order decides who gets
// which value. Reversing the names makes a match by stored order fail.
TEST_F(TransitBulkEditDialogTest, AnImportedListGoesToTheRowsAsTheSortedGridShowsThem) {
    auto screen = makeScreen();
    TransitGridPanel* panel = screen->gridPanel();
    TransitGridModel& model = panel->model();
    panel->press(Button::nameSort, model.index(3, 1));
    panel->press(Button::nameSort, model.index(3, 1));  // descending: Mei Ling, Irfan, Aisyah
    panel->press(Button::bulkToggle, model.index(1, model.actionColumn()));
    // The blank middle line has to count as a row. If it were dropped, "5" would move up from
    // Aisyah to Irfan.
    desktop.setClipboardText("TH\n\n5");
    desktop.answerModal([](QDialog& shown) {
        auto& dialog = dynamic_cast<TransitBulkEditDialog&>(shown);
        QTest::keyClick(dialog.importButton(), Qt::Key_Space);
        // The import step opens with the column's present values, one line per student, and the
        // paste button then replaces that text instead of adding to it.
        EXPECT_EQ(dialog.pasteField()->toPlainText(), "/\n/\n/");
        QTest::keyClick(dialog.pasteButton(), Qt::Key_Space);
        EXPECT_EQ(dialog.pasteField()->toPlainText(), "TH\n\n5");
        // Plain Return adds a line in a multi-line text field, so extraction is bound to
        // Ctrl+Return.
        QTest::keyClick(dialog.pasteField(), Qt::Key_Return, Qt::ControlModifier);  // Extract
        const QAbstractItemModel* lines = dialog.previewList()->model();
        // Preview lines are numbered from one, so model row 1 reads "2.", and an empty value is
        // drawn as a dash to keep it visible.
        EXPECT_EQ(lines->index(1, 0).data().toString(), QString("2. —"));
        EXPECT_EQ(lines->index(2, 0).data().toString(), "3. 5");
        // Escape in the preview steps back and leaves the dialog open. The text is still there,
        // since the next extraction works without pasting again.
        QTest::keyClick(&dialog, Qt::Key_Escape);  // back to the paste field
        EXPECT_TRUE(dialog.pasteField()->isVisibleTo(&dialog));
        QTest::keyClick(dialog.pasteField(), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(dialog.primaryButton(), Qt::Key_Space);  // Confirm
        return dialog.result();
    });
    panel->press(Button::column, model.index(4, TransitGridModel::kFirstSubtopicColumn));
    desktop.answerModal(QDialog::Accepted);
    panel->press(Button::action, model.index(4, model.actionColumn()));
    settle();
    // Lines one to three land on Mei Ling, Irfan and Aisyah, the descending order. Irfan's empty
    // string shows that a blank line clears the "/" shown before.
    EXPECT_EQ(storedColumn(model.subtopics().first().id),
              (QMap<QString, QString>{{"Mei Ling", "TH"}, {"Irfan", ""}, {"Aisyah", "5"}}));
}

TEST_F(TransitBulkEditDialogTest, TheDialogsThreeStepsLookAsDesigned) {
    const Json settings = normalizeTransitSubtopicStarChoiceSettings(Json::object(), TransitTableLanguage::english);
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // Built without a grid or table: the title, settings and column values are passed in
        // directly. The mixed values "/", "TH" and empty leave no single choice that fits every
        // row.
        TransitBulkEditDialog dialog("1.1", settings, {"/", "TH", "", "/"}, desktop);
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "transit_bulk_edit_dialog_edit", look.dark,
                                                 look.malay));
        dialog.controller().beginImport();
        dialog.controller().editText("/\nTH\n");
        dialog.controller().extract();
        // The input picture is taken after a round trip through the preview, so it shows the step
        // as it looks on coming back.
        dialog.controller().goBack();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "transit_bulk_edit_dialog_input", look.dark,
                                                 look.malay));
        dialog.controller().extract();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "transit_bulk_edit_dialog_preview", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace transit_bulk_edit_dialog_test
}  // namespace sk
