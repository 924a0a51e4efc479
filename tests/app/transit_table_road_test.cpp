/*
 * Works a table form through the started program: made from the forms library, changed from its
 * info drawer and the grid's gear, and edited on the bulk edit-table page. The tests mix key
 * presses with direct calls on controllers and the grid panel, then check the path, the widgets
 * and the stored table. Splash, drawer delay and notices run on a clock moved by hand, so the
 * advance has to come before the wait that depends on it. Answers to modal dialogs are set before
 * the key that opens them.
 */
#include "app/started_program_fixture.h"
#include "features/transit/create_table_form_screen.h"
#include "features/transit/transit_grid.h"
#include "features/transit/transit_grid_panel.h"
#include "features/transit/transit_info_drawer.h"
#include "features/transit/transit_star_choice_settings_dialog.h"
#include "features/transit/transit_table_editor_screen.h"
#include "features/transit/transit_table_edit_table_page.h"
#include "state/transit/transit_edit_table_controller.h"
#include "state/providers/transit_providers.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "features/transit/transit_topic_tab_strip.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/service_providers.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace sk {
namespace transit_table_road_test {
namespace {

// The program as main() starts it: a teacher creates a table form from the forms library by
// keyboard and lands in its editor, which the library opens again later.
class TransitTableRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    // The override needs a finished timers object, which is why RoadTimers is listed, and so
    // built, before the fixture that takes it.
    TransitTableRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    // The table's editor opened through the router, its splash over; none when it did not show.
    TransitTableEditorScreen* editorPastItsSplash(ProgramWindow& program, const QString& tableId) {
        // Onboarding is passed in here, so a test that uses this helper does not pass it again.
        passOnboarding(program);
        program.router.go("/forms/table/" + tableId);
        TransitTableEditorScreen* editor = nullptr;
        if (!spinUntil([&] { return (editor = shown<TransitTableEditorScreen>(program)) != nullptr; })) return nullptr;
        // One step of the splash's full minimum time is enough. The wait after it lets the editor
        // replace the splash, and null is returned if that does not happen.
        timers.advanceMilliseconds(TransitTableEditorScreen::kSplashMinimumMs);
        return spinUntil([&] { return editor->showsEditor(); }) ? editor : nullptr;
    }

    // "Sains Tahun 5" for "5 Amanah" (Aisyah and Irfan), in English, with the column "1.1".
    TransitTable tableOfTwoPupils() {
        const ClassGroup group = container().read(classGroupServiceProvider).createClassGroup({.name = "5 Amanah"}).value();
        for (const char* name : {"Aisyah", "Irfan"})
            EXPECT_TRUE(container().read(studentServiceProvider).createStudent({.classGroupId = group.id, .displayName = name}).isSuccess());
        TransitTableService& tables = container().read(transitTableServiceProvider);
        CreateTransitTableInput input;
        input.classGroupId = group.id;
        input.templateName = QStringLiteral("Sains Tahun 5");
        input.subjectName = QStringLiteral("Science");
        input.language = TransitTableLanguage::english;
        const TransitTable table = tables.createTable(input).value();
        // Hands back the table as it is after the column was added; the local one was read before
        // that and lacks "1.1".
        return tables.addSubtopic(table.id, table.topicPages.front().id, "1.1").value();
    }
};

TEST_F(TransitTableRoadTest, ATeacherCreatesATableFormFromTheLibraryAndFillsItsTabs) {
    CreateClassGroupInput input;
    input.name = QStringLiteral("5 Amanah");
    const ClassGroup group = container().read(classGroupServiceProvider).createClassGroup(input).value();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        program.router.go(QStringLiteral("/forms"));
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path == "/forms"; }));
        // The right path does not prove that the library is ready for its shortcut, so waiting
        // events are handled before Ctrl+N is sent.
        QApplication::processEvents();
        QTest::keyClick(&program.window, Qt::Key_N, Qt::ControlModifier);
        CreateTableFormScreen* create = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (create = shown<CreateTableFormScreen>(program)) != nullptr; }));
        EXPECT_EQ(program.router.state().location.path, "/forms/table/new");
        // Type, class and language are set on the controller and only the subject is typed. It
        // comes last, so that Return in its field submits a form with all four given.
        create->controller().chooseType(CreateTableFormController::TableType::studentGrowth);
        create->controller().chooseClass(group.id);
        create->controller().chooseLanguage(TransitTableLanguage::bahasaMelayu);
        QTest::keyClicks(create->subjectField()->lineEdit(), "Sains");
        shoot(program.window, "transit_create_table_form");
        QTest::keyClick(create->subjectField()->lineEdit(), Qt::Key_Return);

        TransitTableEditorScreen* editor = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (editor = shown<TransitTableEditorScreen>(program)) != nullptr; }));
        // The program made this table itself, so its id is known only from the editor. It serves
        // for the path check here and for opening the table again at the end.
        const QString tableId = editor->controller().tableId();
        EXPECT_EQ(program.router.state().location.path, "/forms/table/" + tableId);
        // The clock has not been moved since the editor opened, so the splash must still be up. An
        // advance placed before this check would spoil it.
        EXPECT_FALSE(editor->showsEditor()) << "the splash first";
        shoot(program.window, "transit_editor_splash");
        timers.advanceMilliseconds(TransitTableEditorScreen::kSplashMinimumMs);
        ASSERT_TRUE(spinUntil([&] { return editor->showsEditor(); }));
        // The label is in Malay because bahasaMelayu was chosen for the table, not because of the
        // program's own language.
        EXPECT_EQ(editor->tabStrip()->tabs().front().label, "Topik 1");
        EXPECT_TRUE(spinUntil([&] {
            // The whole window is searched by text, as the button sits in the app bar and not in
            // the editor. Hidden buttons with the same text do not count.
            const auto buttons = program.window.findChildren<QAbstractButton*>();
            return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* button) {
                return button->isVisible() && button->text() == "Info";
            });
        })) << "the app bar's Info";
        shoot(program.window, "transit_editor_info");

        editor->tabStrip()->setFocus();
        QTest::keyClick(editor->tabStrip(), Qt::Key_T, Qt::ControlModifier);
        ASSERT_TRUE(spinUntil([&] { return editor->tabStrip()->tabs().size() == 2; }));
        EXPECT_EQ(editor->tabStrip()->tabs().back().label, "Topik 2");
        timers.advanceMilliseconds(1000);
        shoot(program.window, "transit_editor");

        program.router.go(QStringLiteral("/forms"));
        // Waits until the old editor is gone; otherwise the last wait could be met by that one and
        // would not show that the table opens again.
        ASSERT_TRUE(spinUntil([&] { return !shown<TransitTableEditorScreen>(program); }));
        program.router.go("/forms/table/" + tableId);
        ASSERT_TRUE(spinUntil([&] { return shown<TransitTableEditorScreen>(program) != nullptr; }));
    });
}

TEST_F(TransitTableRoadTest, ATeacherWorksATableFromItsInfoDrawerAndItsGearByKeyboard) {
    TransitTable table = tableOfTwoPupils();
    // Reads the table from the data layer at each call. The local table is a copy from before the
    // session and would not show a change made in the program.
    const auto stored = [&] { return container().read(dataLayerProvider).transitTables().getById(table.id).value(); };

    session([&](ProgramWindow& program) {
        TransitTableEditorScreen* editor = editorPastItsSplash(program, table.id);
        ASSERT_TRUE(editor);
        QApplication::setActiveWindow(&program.window);
        ASSERT_TRUE(spinUntil([&] {
            const auto buttons = program.window.findChildren<QAbstractButton*>();
            return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* button) {
                return button->isVisible() && button->text() == "Info";
            });
        }));
        // From the topic tabs back to the app bar's Info, as Shift+Tab goes.
        const auto backTabToInfo = [&] {
            // Each call starts from the tab strip, so the way back does not depend on where the
            // focus was. The focus is looked at before each key, and after 30 steps the lambda
            // gives up with false instead of going round for ever. The cast gives null both for no
            // focus and for a widget that is not a button.
            editor->tabStrip()->setFocus();
            for (int step = 0; step < 30; ++step) {
                auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                if (button && button->text() == "Info") return true;
                press(Qt::Key_Backtab);
            }
            return false;
        };
        ASSERT_TRUE(backTabToInfo()) << "the app bar's Info by Shift+Tab";
        press(Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return editor->drawerSlot()->isVisible(); }));
        shoot(program.window, "transit_info_drawer");
        ASSERT_TRUE(tabTo(program.window, "Pin"));
        press(Qt::Key_Return);
        // The pin is checked in three places, each with its own wait: the stored table, the notice
        // and the button's text.
        EXPECT_TRUE(spinUntil([&] { return stored().isPinned; }));
        EXPECT_TRUE(spinUntil([&] { return notice() == "|Table form pinned."; }));
        QPushButton* pin = editor->infoDrawer()->button(TransitInfoDrawer::Action::togglePin);
        EXPECT_TRUE(spinUntil([&] { return pin->text() == "Unpin"; })) << "the button follows the table";
        // The focus is compared with the drawer's own button, so the test fails if the change of
        // text sends the keyboard elsewhere. The Escape that follows is therefore pressed from
        // inside the drawer.
        EXPECT_EQ(QApplication::focusWidget(), pin) << "and keeps the keyboard";
        press(Qt::Key_Escape);
        EXPECT_TRUE(spinUntil([&] { return !editor->drawerSlot()->isVisible(); })) << "Escape closes the drawer";

        // The metadata dialog from the drawer's pencil, after the drawer has closed.
        ASSERT_TRUE(backTabToInfo());
        press(Qt::Key_Space);
        ASSERT_TRUE(spinUntil([&] { return editor->drawerSlot()->isVisible(); }));
        // The lambda plays the person at the dialog: it shows it, waits for a line edit to have
        // the focus and presses Escape. A QDialog is rejected by that key, and the result handed
        // back says so.
        desktop.answerModal([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Edit");
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            EXPECT_TRUE(spinUntil([&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }))
                << "the name has the keyboard";
            shoot(dialog, "transit_form_metadata_dialog");
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        });
        editor->infoDrawer()->shell()->editButton()->setFocus();
        press(Qt::Key_Space);
        EXPECT_TRUE(spinUntil([&] { return !editor->drawerSlot()->isVisible(); }));
        // The clock is moved only after the drawer is seen to be closed, and by the very delay
        // that the drawer sets before its dialog.
        timers.advanceMilliseconds(TransitInfoDrawer::kMetadataDialogDelayMs);
        // empty() is tested first because back() needs at least one dialog in the list.
        EXPECT_TRUE(spinUntil([&] { return !desktop.asked().empty() && desktop.asked().back().title == "Edit"; }));

        // The gear in the grid's first row, by Enter, once the notices before have gone.
        timers.advanceMilliseconds(20'000);
        QApplication::setActiveWindow(&program.window);
        TransitGridPanel* panel = editor->gridPanel();
        ASSERT_NE(panel, nullptr);
        desktop.answerModal([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Settings");
            shoot(dialog, "transit_star_choice_settings_dialog");
            // The cast is to a reference, so any other dialog opened here throws std::bad_cast
            // instead of giving a null pointer.
            auto* save = dynamic_cast<TransitStarChoiceSettingsDialog&>(dialog).saveButton();
            save->setFocus();
            QTest::keyClick(save, Qt::Key_Space);
            return dialog.result();
        });
        panel->grid()->setFocus();
        // The current cell decides what Return acts on, so it is set to row 0 in the action
        // column. That column's number comes from the model and need not be known here.
        panel->grid()->setCurrentIndex(panel->model().index(0, panel->model().actionColumn()));
        press(Qt::Key_Return);
        EXPECT_TRUE(spinUntil([&] { return notice() == "|Changes saved"; }));
        EXPECT_EQ(desktop.asked().back().title, "Settings");
        // The test presses Save without changing a choice, and the stored table must hold star
        // choice settings all the same.
        EXPECT_FALSE(stored().subtopicStarChoiceSettings.empty());
    });
}

// In bulk mode the grid's "Edit Table" opens the edit-table page over the editor, and its Confirm
// brings the teacher back to the editor with the column staged.
TEST_F(TransitTableRoadTest, EditTableOpensThePageAndItsConfirmStagesTheColumnInTheEditor) {
    const TransitTable table = tableOfTwoPupils();

    session([&](ProgramWindow& program) {
        TransitTableEditorScreen* editor = editorPastItsSplash(program, table.id);
        ASSERT_TRUE(editor);
        TransitGridPanel* panel = editor->gridPanel();
        // More than six rows means that rows 0 to 6 exist, so the rows 1 and 5 pressed below are
        // there.
        ASSERT_TRUE(spinUntil([&] { return panel->model().rowCount() > 6; }));
        const int actions = panel->model().actionColumn();
        panel->press(TransitGridModel::Button::bulkToggle, panel->model().index(1, actions));
        // Checked without a wait, so bulk mode has to be on by the time press() returns. The row
        // action below is meant for that mode, and the ASSERT stops the test if it is off.
        ASSERT_TRUE(editor->controller().state().bulkEditMode);
        panel->press(TransitGridModel::Button::rowAction, panel->model().index(5, actions));
        TransitTableEditTablePage* page = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (page = shown<TransitTableEditTablePage>(program)) != nullptr; }))
            << program.router.state().location.path.toStdString();
        // The page can be on show before it has a controller, so this is a wait of its own, and
        // the calls below depend on it.
        ASSERT_TRUE(spinUntil([&] { return page->controller() != nullptr; }));
        // One cell gets a text, and the confirm must then leave exactly one staged column,
        // labelled "1.1" like the one tableOfTwoPupils() adds.
        page->controller()->setCellText(0, 0, "TH");
        page->confirm();
        // The editor is looked up again, so the checks below do not depend on the earlier widget
        // having outlived the edit page.
        ASSERT_TRUE(spinUntil([&] { return (editor = shown<TransitTableEditorScreen>(program)) != nullptr; }));
        // The size is awaited before first() is called, which needs a container with an element.
        ASSERT_TRUE(spinUntil([&] { return editor->controller().state().bulkColumns.size() == 1; }));
        EXPECT_EQ(editor->controller().state().bulkColumns.first().column.label, "1.1");
    });
}

}  // namespace
}  // namespace transit_table_road_test
}  // namespace sk
