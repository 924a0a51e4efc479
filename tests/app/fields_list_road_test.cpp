/*
 * Takes one form from the builder through saving to the fill, with the keyboard for the work and
 * the router for the moves between pages. In the builder the class selector and the fields list
 * already react to keys, but only the added row is a change to the form; the answers tried there
 * must not be stored. Splashes run on the test's timers, so the test has to advance these or the
 * page behind would not come up. Later steps build on earlier ones: the fill is expected to have
 * the row inserted in the builder.
 */
#include "app/started_program_fixture.h"
#include "features/builder/builder_page.h"
#include "features/builder/form_builder_controller.h"
#include "features/builder/form_builder_screen.h"
#include "features/fill/class_selector/class_selector_preview.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/class_selector_table_header.h"
#include "features/fill/fields_list/fields_list_block.h"
#include "features/fill/inline_fill/template_inline_fill.h"
#include "features/library/form_template_detail_screen.h"
#include "features/library/form_template_fill_page.h"
#include "features/library/template_fill_action_row.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/template_service_providers.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace fields_list_road_test {
namespace {

// The program as main() starts it: a teacher designing a form tries its class selector and its
// fields list as they will work in the fill, adds a row to the list, saves, and fills the list.
class FieldsListRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    FieldsListRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    FormTemplate storeForm() {
        // The trailing underscore is needed because register is a reserved word in C++.
        FormField register_;
        register_.id = "register";
        register_.type = FormFieldType::classSelector;
        register_.label = "Marks";
        register_.options = Json::parse(R"({"version":3,"fieldType":"numeric","label":"Marks","showStudentId":true})");
        FormField checklist;
        checklist.id = "checklist";
        checklist.type = FormFieldType::fieldsList;
        // Order 1 puts the list after the class selector, whose order is left at its default; the
        // checks on saved.fields at 0 and 1 count on it.
        checklist.order = 1;
        checklist.label = "Reading checklist";
        // The compiler joins the two literals into one JSON text with two items, so an inserted
        // row is the third.
        checklist.options = Json::parse(R"({"version":1,"fieldType":"numeric","label":"Score","items":[)"
                                        R"({"id":"reading","label":"Reading"},{"id":"writing","label":"Writing"}]})");
        const auto stored = container().read(formTemplateServiceProvider)
                                .createFormTemplate({.title = "Reading Check", .fields = {register_, checklist}});
        EXPECT_TRUE(stored.isSuccess()) << (stored.isSuccess() ? "" : toText(stored.error()).toStdString());
        return stored.value();
    }
    // Keys go to the focused widget, or to the active window where nothing has the focus, which is
    // enough for shortcuts such as Ctrl+S. A failed ASSERT here ends only press; the calling test
    // goes on.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no window has the keyboard";
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    }
    static void type(const char* text) {
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "nothing has the keyboard";
        QTest::keyClicks(QApplication::focusWidget(), text);
        QCoreApplication::processEvents();
    }
    // Handling an event can post further ones, so a single pass may stop halfway; 30 passes leave
    // room for such chains.
    static void settle() {
        for (int turn = 0; turn < 30; ++turn) QCoreApplication::processEvents();
    }
    // findChildren also returns widgets that are hidden, so the first visible one is taken; null
    // if there is none.
    template <class W>
    static W* within(QWidget& area) {
        for (W* widget : area.findChildren<W*>())
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    static QStringList listedNames(ClassSelectorPreview& preview) {
        QStringList names;
        for (const ClassSelectorTableRow& row : preview.tableModel().rows()) names << row.student.displayName.section(' ', 0, 0);
        return names;
    }
};

TEST_F(FieldsListRoadTest, ATeacherTriesBothInTheBuilderAddsARowSavesAndFillsTheList) {
    const FormTemplate form = storeForm();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        settle();
        program.router.go("/forms/templates/" + form.id + "/edit");
        FormBuilderScreen* builder = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (builder = shown<FormBuilderScreen>(program)) && builder->splash(); }));
        // The splash stays for a minimum time on the test's timers; without this step the page
        // would not replace it and the next wait would run out.
        timers.advanceMilliseconds(FormBuilderController::kEditSplashMinimumMs);
        ASSERT_TRUE(spinUntil([&] { return builder->currentView() == builder->page(); }));
        settle();
        QApplication::setActiveWindow(&program.window);
        settle();

        // The class selector works as in the fill, over five made-up students.
        ClassSelectorPreview* preview = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (preview = within<ClassSelectorPreview>(*builder->page())) != nullptr; }));
        ASSERT_EQ(preview->tableModel().rowCount(), 5);
        ClassSelectorStudentTableView& students = *preview->table();
        students.setFocus(Qt::TabFocusReason);
        students.setCurrentIndex(preview->tableModel().index(0, preview->tableModel().firstAnswerColumn()));
        type("8");
        press(Qt::Key_Return);
        EXPECT_EQ(preview->controller().valueOf("preview-student-0"), Json(8));
        ClassSelectorTableHeader& heading = students.tableHeader();
        heading.setFocus(Qt::TabFocusReason);
        press(Qt::Key_Right);  // from the name to the ID
        // Enter on the ID heading sorts by ID. The expected order is neither the alphabetical nor
        // the first-to-fifth order of the names, so a list left alone or sorted by name would
        // fail.
        press(Qt::Key_Return);
        EXPECT_EQ(listedNames(*preview), QStringList({"Fourth", "Second", "Third", "Fifth", "First"}));

        // The fields list: its answers are tried in place, and Insert adds a row to the form.
        FieldsListBlock* list = within<FieldsListBlock>(*builder->page());
        ASSERT_NE(list, nullptr);
        list->table()->setFocus(Qt::TabFocusReason);
        // Row 1 is the last of the two, so the row that Insert adds below it gets index 2.
        list->table()->setCurrentIndex(list->tableModel().index(1, ClassSelectorStudentTableModel::nameColumn));
        press(Qt::Key_Insert);
        settle();
        const auto optionsInBuilder = [&] {
            for (const FormField& field : builder->controller().state().fields)
                if (field.id == "checklist") return field.options;
            return Json();
        };
        ASSERT_EQ(optionsInBuilder().at("items").size(), 3u);
        EXPECT_EQ(optionsInBuilder().at("items").at(2).at("label"), "List Item 3");
        // Looked up again, because the changed options may have led the builder to make a new
        // card, and the old pointer would then dangle.
        list = within<FieldsListBlock>(*builder->page());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->tableModel().rowCount(), 3) << "the card shows the new row";
        EXPECT_TRUE(list->table()->hasFocus()) << "the keyboard stays in the list, on the new row";
        EXPECT_EQ(list->table()->currentIndex().row(), 2);
        shoot(program.window, "fields_list_builder");

        QApplication::setActiveWindow(&program.window);
        press(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path == "/forms/templates/" + form.id; }));
        // Read back through the service, so the check covers what was stored and not the builder's
        // own state.
        const FormTemplate saved = container().read(formTemplateServiceProvider).getFormTemplate(form.id).value();
        ASSERT_EQ(saved.fields.size(), 2);
        EXPECT_EQ(saved.fields.at(1).options.at("items").size(), 3u);
        EXPECT_FALSE(saved.fields.at(0).defaultValue.has_value()) << "the preview's answers are not stored";

        // The fill: the teacher answers the list's rows from the keyboard; the fill keeps them.
        program.router.go("/forms");
        settle();
        program.router.go("/forms/templates/" + form.id);
        FormTemplateDetailScreen* screen = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (screen = shown<FormTemplateDetailScreen>(program)) && screen->content(); }));
        // The condition moves the timers on by 100 ms in each turn, as the splash ends by them and
        // not by real time.
        ASSERT_TRUE(spinUntil([&] {
            timers.advanceMilliseconds(100);
            return screen->content()->actionRow().isVisible();
        }));
        FieldsListBlock* filled = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            timers.advanceMilliseconds(100);
            return (filled = within<FieldsListBlock>(screen->content()->fill())) != nullptr;
        })) << screen->content()->fill().findChildren<FieldsListBlock*>().size();
        shoot(program.window, "fields_list_fill_open");
        EXPECT_EQ(filled->controller().inputs().mode, FieldDisplayMode::fill);
        QApplication::setActiveWindow(&program.window);
        settle();
        ASSERT_EQ(filled->tableModel().rowCount(), 3);
        filled->table()->setFocus(Qt::TabFocusReason);
        filled->table()->setCurrentIndex(filled->tableModel().index(0, ClassSelectorStudentTableModel::nameColumn));
        press(Qt::Key_Tab);
        type("7");
        press(Qt::Key_Return);  // the edit ends, and the next row's answer is the current cell
        type("9");
        press(Qt::Key_Return);
        settle();
        const std::optional<Json> value = filled->controller().inputs().value;
        ASSERT_TRUE(value.has_value()) << "the fill session holds the list's value";
        // The values are keyed by the item ids of the form, not by row: the 7 typed in row 0 is
        // under "reading", the 9 in row 1 under "writing".
        EXPECT_EQ(value->at("valuesByItemId").at("reading"), Json(7));
        EXPECT_EQ(value->at("valuesByItemId").at("writing"), Json(9));
        EXPECT_EQ(value->at("inputStatesByItemId").at("writing").at("touched"), true);
        shoot(program.window, "fields_list_fill");
    });
}

}  // namespace
}  // namespace fields_list_road_test
}  // namespace sk
