/*
 * Runs the started program through the compiling of a class's earlier records inside a class
 * selector. The fixture's helpers store a class, forms and filled spelling tests through the
 * program's own services, and the tests then work the window inside session(). The first test goes
 * from the stored records to the picker dialog and on to one student's compiled values; the second
 * opens the form builder and watches which forms its settings offer. Steps that depend on the
 * event loop are awaited with spinUntil, while program timers are moved forward by hand.
 */
#include "app/started_program_fixture.h"
#include "features/builder/form_builder_controller.h"
#include "features/builder/form_builder_screen.h"
#include "features/fill/class_selector/class_selector_block.h"
#include "features/fill/class_selector/class_selector_student_table_model.h"
#include "features/fill/class_selector/class_selector_student_table_view.h"
#include "features/fill/class_selector/compiler/class_selector_compiled_records_section.h"
#include "features/fill/class_selector/compiler/class_selector_compiled_values_list.h"
#include "features/fill/class_selector/compiler/class_selector_records_compiler_panel.h"
#include "features/fill/class_selector/compiler/records_picker_dialog.h"
#include "features/fill/class_selector/compiler/records_picker_list_model.h"
#include "state/fill/inline_fill_controller.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/teaching_data_providers.h"
#include "state/providers/template_service_providers.h"
#include "ui/field_settings/class_selector/records_compiler_settings.h"

#include <QApplication>
#include <QCoroTask>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace records_compiler_road_test {
namespace {

// The program as main() starts it: a teacher opens a form whose class selector compiles the
// class's earlier spelling tests, picks the class and two tests, and reads a student's marks.
class RecordsCompilerRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    // Bases are constructed in the order they are listed, so RoadTimers must stay first: its
    // timers have to exist when they are handed to the fixture as the timer source.
    RecordsCompilerRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    // Class "4 Bestari" of Murid 01 and Murid 02; their ids.
    QStringList storeClass() {
        const auto created = container().read(classGroupServiceProvider).createClassGroup({.name = "4 Bestari"});
        EXPECT_TRUE(created.isSuccess());
        // Kept for saveSpellingTests, which selects the class by this id, so storeClass has to run
        // first.
        classId = created.value().id;
        QStringList ids;
        for (const char* name : {"Murid 01", "Murid 02"}) {
            const auto student = container().read(studentServiceProvider).createStudent({.classGroupId = classId, .displayName = name});
            EXPECT_TRUE(student.isSuccess());
            ids << student.value().id;
        }
        return ids;
    }
    // Returns the form as the service stored it, with the id that later steps put into options and
    // routes.
    FormTemplate storeForm(const QString& title, FormField field) {
        const auto stored = container().read(formTemplateServiceProvider).createFormTemplate({.title = title, .fields = {field}});
        EXPECT_TRUE(stored.isSuccess());
        return stored.value();
    }
    // Spelling tests of the class, saved through the fill as a teacher saves them.
    void saveSpellingTests(const FormTemplate& spelling, const QStringList& ids, const QList<std::pair<int, int>>& weeks) {
        InlineFillController& fill = container().read(inlineFillControllerProvider);
        // Each pair is one test: the first number goes to ids[0], the second to ids[1]. The pairs
        // {8, 6} and {9, 7} give Murid 01 the marks 8 and 9, and Murid 02 the marks 6 and 7.
        for (const auto& [first, second] : weeks) {
            fill.setTemplate(spelling);
            // Setting the template starts loading a draft, and values are entered only once it is
            // there. An ASSERT in this helper leaves the helper alone; the calling test goes on.
            ASSERT_TRUE(spinUntil([&] { return fill.state().hasDraftLoaded; }));
            fill.selectClass(classId);
            fill.updateStudentValue(ids.at(0), "marks", Json(first));
            fill.updateStudentValue(ids.at(1), "marks", Json(second));
            // Blocks until the save coroutine has finished while events are still handled, so the
            // tests are saved one after another.
            const InlineFillSaveResult saved = QCoro::waitFor(fill.saveRecord());
            ASSERT_TRUE(saved.savedRecordId) << saved.errorMessage.value_or("").toStdString();
        }
    }

    QString classId;
};

TEST_F(RecordsCompilerRoadTest, ATeacherPicksEarlierSavedRecordsOfTheClassAndSeesEachStudentsAnswersSideBySide) {
    const QStringList ids = storeClass();
    FormField marks;
    marks.id = "marks";
    marks.type = FormFieldType::classSelector;
    marks.label = "Spelling test";
    marks.options = Json::parse(R"({"version":3,"fieldType":"numeric","settings":{"allowDecimal":false}})");
    const FormTemplate spelling = storeForm("Spelling", marks);
    saveSpellingTests(spelling, ids, {{8, 6}, {9, 7}});
    FormField compiled;
    compiled.id = "spelling-so-far";
    compiled.type = FormFieldType::classSelector;
    compiled.label = "Spelling so far";
    // The stored form's id is spliced in between two raw strings, so the spelling form must be
    // stored before this one. The maxRecords of 3 is the second number in the header checked
    // below.
    compiled.options = Json::parse(R"({"version":3,"fieldType":"text","recordsCompiler":{"enabled":true,"maxRecords":3,)"
                                   R"("showDate":true,"sourceTemplateId":")" + spelling.id.toStdString() + R"("}})");
    const FormTemplate term = storeForm("Term Summary", compiled);

    session([&](ProgramWindow& program) {
        passOnboarding(program);
        ClassSelectorBlock* block = openForm(program, term.id, timers);
        ASSERT_NE(block, nullptr);
        pickTheClass(*block, 2);
        ClassSelectorRecordsCompilerPanel* panel = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            // The panel is looked up again on each turn, since it may not exist until the class
            // has been picked.
            panel = block->compiledRecords()->panel();
            return panel && panel->isVisible() && panel->addRecordsButton()->isEnabled();
        }));
        // "Add Records": both tests, Space on each, Enter.
        desktop.answerModal([&](QDialog& shownDialog) {
            // The cast is unchecked: it relies on Add Records opening this dialog and no other.
            auto& picker = static_cast<RecordsPickerDialog&>(shownDialog);
            picker.show();
            // Key presses go by focus, so the picker has to be the active window and its list
            // focused before the first Space.
            QApplication::setActiveWindow(&picker);
            picker.list()->setFocus();
            // The records arrive through the event loop; a Space pressed before both rows are
            // there would pick nothing.
            EXPECT_TRUE(spinUntil([&] { return picker.model().rowCount() == 2; }));
            press(Qt::Key_Space);
            press(Qt::Key_Down);
            press(Qt::Key_Space);
            shoot(picker, "records_compiler_picker");
            press(Qt::Key_Return);
            // Hands back the result that Enter gave the dialog, so the program sees the same
            // outcome as from a real user.
            return picker.result();
        });
        panel->addRecordsButton()->setFocus();
        // This press opens the picker, so the modal answer above must already be queued.
        press(Qt::Key_Space);
        // The picker had been made the active window; without this the keys pressed later would
        // not reach the program's window.
        QApplication::setActiveWindow(&program.window);
        ASSERT_TRUE(spinUntil([&] { return block->compiledRecords()->headerText() == "Selected records: 2/3"; }));

        // Murid 01's row, opened from the name: the two weeks' marks side by side.
        block->table()->setFocus();
        block->table()->setCurrentIndex(block->tableModel().index(0, ClassSelectorStudentTableModel::nameColumn));
        press(Qt::Key_Return);
        ClassSelectorCompiledValuesList* values = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            values = block->findChild<ClassSelectorCompiledValuesList*>("class-selector-compiled-values");
            return values && values->isVisible();
        }));
        QStringList shownMarks;
        for (const auto& tile : values->tiles()) shownMarks << tile.value;
        // Sorted because the order of the two tiles is not what is tested here. The expected
        // values are Murid 01's marks alone, so a 6 or 7 would mean another student's answers got
        // in.
        shownMarks.sort();
        EXPECT_EQ(shownMarks, (QStringList{"8", "9"}));
        shoot(program.window, "records_compiler_in_program");
    });
}

// Designing the compiling form in the program's builder: its settings offer the stored forms as
// record types, and go on following them after the forms' stream is made anew.
TEST_F(RecordsCompilerRoadTest, TheBuildersRecordsCompilerOffersTheStoredFormsAsRecordTypes) {
    FormField marks;
    marks.id = "marks";
    marks.type = FormFieldType::classSelector;
    marks.label = "Spelling test";
    marks.options = Json::parse(R"({"version":3,"fieldType":"numeric"})");
    const FormTemplate spelling = storeForm("Spelling", marks);
    // A copy of the marks field, so type and label stay the same and only the id and options
    // differ.
    FormField compiled = marks;
    compiled.id = "spelling-so-far";
    compiled.options = Json::parse(R"({"version":3,"fieldType":"text","recordsCompiler":{"enabled":true,"maxRecords":3,)"
                                   R"("sourceTemplateId":")" + spelling.id.toStdString() + R"("}})");
    const FormTemplate term = storeForm("Term Summary", compiled);
    // Reads the titles afresh from the settings on each call, which lets spinUntil watch the list
    // change.
    const auto offered = [](const RecordsCompilerSettings& settings) {
        QStringList titles;
        for (const FormTemplate& form : settings.choices().candidates) titles << form.title;
        return titles;
    };

    session([&](ProgramWindow& program) {
        passOnboarding(program);
        program.router.go("/forms/templates/" + term.id + "/edit");
        FormBuilderScreen* builder = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (builder = shown<FormBuilderScreen>(program)) && builder->splash(); }));
        // The splash stays for a minimum time measured by the test's timers, so it would never end
        // unless they are moved on.
        timers.advanceMilliseconds(FormBuilderController::kEditSplashMinimumMs);
        RecordsCompilerSettings* settings = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            const auto all = program.window.findChildren<RecordsCompilerSettings*>();
            // The settings widget appears some turns after the splash, so null is an expected
            // answer here and only keeps the wait going.
            settings = all.isEmpty() ? nullptr : all.first();
            return settings && offered(*settings).contains("Spelling");
        }));
        // The order matters: Reading is stored after the stream was dropped, so the title can
        // reach the settings only if they follow the newly made stream. The settings pointer is
        // not looked up again, so the same widget must survive this.
        container().invalidate(formTemplatesStreamProvider);
        storeForm("Reading", marks);
        EXPECT_TRUE(spinUntil([&] { return offered(*settings).contains("Reading"); }));
    });
}

}  // namespace
}  // namespace records_compiler_road_test
}  // namespace sk
