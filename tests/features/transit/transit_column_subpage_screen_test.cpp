/*
 * Checks the screen that shows a single column of a transit table, either a subtopic or a tp
 * column, with its cells, statistics and buttons. The fixture builds a table with three students
 * and two subtopics, then opens a route through a controller and a screen wired to the container's
 * services. Cell answers are made with real key presses and read back from the stored sheet, while
 * saving creates a record that is read from the record service. Navigation is only recorded in the
 * shared route list. Queued work needs the event loop, so tests settle after an action before
 * checking what it stored.
 */
#include "features/transit/transit_column_subpage_screen.h"

#include "application/archive/section_archive_service.h"
#include "application/attachments/attachment_service.h"
#include "application/export/scripted_export_platform.h"
#include "application/records/saved_record_service.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/class_selector/class_selector_student_list.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "features/fill/class_selector/focused_keys.h"
#include "features/fill/statistics/statistics_field_block.h"
#include "features/transit/transit_screen_fixture.h"
#include "state/fill/class_selector_sources.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/template_service_providers.h"
#include "state/transit/transit_topic_page_rules.h"
#include "ui/class_selector/star_choices_menu.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace transit_column_subpage_screen_test {
namespace {

class TransitColumnSubpageScreenTest : public test::TransitScreenFixture, public test::FocusedKeys {
protected:
    // Member initializers have finished by the time this body runs, so the services declared below
    // are ready. The topic page is looked up again for the second subtopic because the table has
    // been replaced by then.
    TransitColumnSubpageScreenTest() {
        const ClassGroup group = addClass("5 Amanah");
        addStudents(group.id, {"Aisyah", "Irfan", "Mei Ling"});
        table = addTable(group.id, "Sains Tahun 5");
        table = tables().addSubtopic(table.id, resolvedTopicPages(table)[0].id, "1.1 Sel").value();
        table = tables().addSubtopic(table.id, resolvedTopicPages(table)[0].id, "1.2 Tisu").value();
        settle();
    }

    std::unique_ptr<TransitColumnSubpageScreen> open(TransitColumnRoute route) {
        // The last entry is a loader and not a value: starter templates are read from the
        // fixture's package service when the callback is run. It captures the fixture, so screens
        // have to be gone before the fixture is.
        TransitColumnSubpageServices services{
            tables(),
            container->read(savedRecordServiceProvider),
            container->read(attachmentServiceProvider),
            timers,
            clock,
            [this] { return loadTransitStarterTemplates(packages); }};
        // Copied out first so that the sources do not read from the route that is moved into the
        // controller within the same call.
        const QString tableId = route.tableId;
        auto controller = std::make_unique<TransitColumnSubpageController>(
            std::make_unique<TransitEditorSources>(*container, tableId), std::move(route),
            std::move(services), TransitColumnSubpageTexts{"Subtopic label", "Statistics"});
        // The class selector's sources are passed as a factory, which hands out a new set on
        // request. Locations are recorded as they come, with no prefix.
        TransitColumnSubpageSeams seams{AppNotificationService(notificationHost()),
                                        env.environment,
                                        container->read(classSelectorRecordsCompilerServiceProvider),
                                        [this] { return std::make_unique<ClassSelectorSources>(*container); },
                                        [this](const QString& location) { routes << location; }};
        auto screen = std::make_unique<TransitColumnSubpageScreen>(std::move(controller), std::move(seams));
        screen->resize(760, 900);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    // The subtopic route carries no topic page id, while the tp route below names the first page.
    std::unique_ptr<TransitColumnSubpageScreen> openSubtopic() {
        return open({table.id, "subtopic", table.subtopics.first().id, std::nullopt, std::nullopt});
    }
    std::unique_ptr<TransitColumnSubpageScreen> openTp() {
        return open({table.id, "tp", "tp", resolvedTopicPages(table)[0].id, std::nullopt});
    }

    // The column's stored value of the student the table shows in row `row`.
    QString storedValueOfRow(TransitColumnSubpageScreen& screen, int row) {
        // The row is translated to a student id through the table model, so the value belongs to
        // the student visible there whatever the sort order. A student without an entry gives an
        // empty string, and a sheet that does not exist yet is created.
        ClassSelectorBlock& block = *screen.classSelector();
        const QString studentId = block.tableModel().rows().at(row).student.id;
        return tables().getOrCreateSheet(table.id).value().rows.value(studentId).subtopicValues.value(table.subtopics.first().id);
    }
    // Space on the focused star-choice cell opens its menu; Enter takes the menu's first option.
    void chooseTheFirstOption(TransitColumnSubpageScreen& screen) {
        // The caller must have put the focus on a star-choice cell. A failed ASSERT leaves only
        // this helper, and the calling test carries on. Enter also moves the current cell one row
        // down, which callers have to count on.
        press(Qt::Key_Space);
        ASSERT_NE(screen.window()->findChild<StarChoicesMenu*>(), nullptr);
        press(Qt::Key_Return);
        settle();
    }

    test::FieldInputTestEnvironment env;
    TransitTable table;
    // Members are constructed in the order of declaration, so the save dialog and share sheet have
    // to stay above the package service that takes them.
    test::ScriptedSaveDialog saveDialog;
    test::ScriptedShareSheet shareSheet;
    // The lambda is called on the spot, because the asset services have to be set on the parts
    // after construction and before the service receives them.
    SectionArchiveService packages{[this] {
        SectionArchiveServiceParts parts{layer->groups(), clock, ids, saveDialog, shareSheet};
        parts.formTemplates = &layer->formTemplates();
        parts.formNoteAssets = &container->read(formNoteAssetServiceProvider);
        parts.customHeaderAssets = &container->read(customHeaderAssetServiceProvider);
        return parts;
    }()};
};

TEST_F(TransitColumnSubpageScreenTest, ShowsTheColumnWithItsActionsAndStatisticsAsFieldTwo) {
    auto screen = openSubtopic();
    ASSERT_EQ(screen->controller().state().view, TransitColumnSubpageController::View::ready);
    ASSERT_NE(screen->classSelector(), nullptr);
    EXPECT_TRUE(screen->classSelector()->isVisible());
    ASSERT_NE(screen->statistics(), nullptr);
    EXPECT_EQ(screen->fullFormButton()->text(), "Fill Full Form");
    EXPECT_EQ(screen->exportButton()->text(), "Export");
    EXPECT_EQ(screen->saveButton()->text(), "Save");
    EXPECT_EQ(screen->statisticsToggle()->text(), "Show Statistics In Export");

    screen->fullFormButton()->click();
    // Stops the test here if nothing was recorded, since first() on an empty list is not allowed.
    ASSERT_EQ(routes.size(), 1);
    // The route is compared in pieces because the subtopic id between them is generated.
    EXPECT_TRUE(routes.first().startsWith("/forms/table/" + table.id + "/subpage/subtopic/"));
    EXPECT_TRUE(routes.first().contains("/full-form?topicPageId="));
}

TEST_F(TransitColumnSubpageScreenTest, TheKeyboardTogglesTheStatisticsAndSavesTheRecord) {
    auto screen = openTp();
    screen->statisticsToggle()->setFocus();
    QTest::keyClick(screen->statisticsToggle(), Qt::Key_Space);
    EXPECT_TRUE(screen->controller().state().showStatisticsInExport);
    screen->saveButton()->setFocus();
    QTest::keyClick(screen->saveButton(), Qt::Key_Space);
    // The save finishes on a later turn of the event loop, so the disabled state can be seen only
    // before settling. Moving the settle up would make this check fail.
    EXPECT_FALSE(screen->saveButton()->isEnabled()) << "disabled while the save runs";
    settle();
    EXPECT_TRUE(screen->saveButton()->isEnabled());
    EXPECT_EQ(notices, QStringList{"Record saved successfully"});
    const auto saved = container->read(savedRecordServiceProvider).getAllSavedRecords().value();
    ASSERT_EQ(saved.size(), 1u);
    // The saved snapshot holds two fields, the column itself and the statistics.
    EXPECT_EQ(saved[0]->templateSnapshot.fields.size(), 2);
}

// Follows one pass down the column by keyboard: row 0 is answered, row 1 is passed over, row 2 is
// left with Shift+Tab, and row 1 is answered on the second visit.
TEST_F(TransitColumnSubpageScreenTest, TabSpaceAndEnterFillTheColumnsCellsAndEnterPressesTheFocusedButton) {
    auto screen = openSubtopic();
    ClassSelectorBlock& block = *screen->classSelector();
    block.studentList()->searchField()->input()->setFocus();
    press(Qt::Key_Tab);
    // The table header may take a tab stop of its own ahead of the cells, so a second Tab is sent
    // only when the focus landed there.
    if (QApplication::focusWidget() == &block.table()->tableHeader()) press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), block.table());
    const int answer = block.tableModel().firstAnswerColumn();
    ASSERT_EQ(block.table()->currentIndex(), block.tableModel().index(0, answer));

    chooseTheFirstOption(*screen);
    EXPECT_EQ(storedValueOfRow(*screen, 0), "/");
    EXPECT_EQ(block.table()->currentIndex(), block.tableModel().index(1, answer)) << "Enter moves down";
    // No menu is open now, so Return only moves on and must not write a value.
    press(Qt::Key_Return);  // on to the third student, choosing nothing
    EXPECT_EQ(block.table()->currentIndex(), block.tableModel().index(2, answer));
    press(Qt::Key_Backtab);
    ASSERT_EQ(block.table()->currentIndex(), block.tableModel().index(1, answer));
    chooseTheFirstOption(*screen);
    EXPECT_EQ(storedValueOfRow(*screen, 1), "/");
    // The third row was current for a moment without a choice, so being visited must leave its
    // stored value empty.
    EXPECT_TRUE(storedValueOfRow(*screen, 2).isEmpty());

    screen->statisticsToggle()->setFocus();
    // Return has to work on a focused button just as Space does in the test above.
    press(Qt::Key_Return);
    EXPECT_TRUE(screen->controller().state().showStatisticsInExport);
    screen->saveButton()->setFocus();
    press(Qt::Key_Return);
    settle();
    EXPECT_EQ(notices, QStringList{"Record saved successfully"});
}

TEST_F(TransitColumnSubpageScreenTest, AMissingTableIsSaid) {
    // No table has this id, so the screen has to open and show a message where the column would
    // be.
    auto screen = open({"nowhere", "tp", "tp", std::nullopt, std::nullopt});
    EXPECT_EQ(screen->message()->text(), "Transit table not found.");
}

TEST_F(TransitColumnSubpageScreenTest, ASubtopicAndATpColumnLookAsDesigned) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // Both screens are built inside the loop, after theme and texts are in place, so the
        // pictures are not affected by the previous look.
        auto subtopic = openSubtopic();
        EXPECT_TRUE(test::matchesThemedReference(subtopic->grab().toImage(),
                                                 "transit_column_subpage_subtopic", look.dark, look.malay));
        auto tp = openTp();
        EXPECT_TRUE(test::matchesThemedReference(tp->grab().toImage(), "transit_column_subpage_tp", look.dark,
                                                 look.malay));
    }
}

}  // namespace
}  // namespace transit_column_subpage_screen_test
}  // namespace sk
