/*
 * Takes a teacher from a column's page to its full form and checks both ways out: saving, which
 * ends on the new record's page, and Escape, which returns to the column. Class, pupils and table
 * are made through the container's services before the session, and the ids they return build the
 * paths the router is sent to. The full form starts behind a splash that runs on hand-moved
 * timers, so both tests get their form from the helper that advances the clock. The first test
 * also follows a choice from the form into the stored sheet.
 */
#include "app/started_program_fixture.h"
#include "application/transit/transit_table_service.h"
#include "features/records/saved_record_detail_screen.h"
#include "features/transit/transit_column_subpage_screen.h"
#include "features/transit/transit_full_form_screen.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/service_providers.h"
#include "state/providers/transit_providers.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace transit_full_form_road_test {
namespace {

// The program as main() starts it: a teacher opens a column's own page, goes on to its full form
// with "Fill Full Form", fills it and keeps it as a record.
class TransitFullFormRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    // timers is handed to the second base's constructor, so RoadTimers has to stay first in the
    // list of bases.
    TransitFullFormRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    // "Sains" for "5 Amanah" (Aisyah and Irfan), in Malay, with the subtopic column "1.1".
    TransitTable tableOfTwoPupils() {
        // The class is made first because the pupils and the table refer to it by id.
        const ClassGroup group = container().read(classGroupServiceProvider).createClassGroup({.name = "5 Amanah"}).value();
        for (const char* name : {"Aisyah", "Irfan"})
            EXPECT_TRUE(container()
                            .read(studentServiceProvider)
                            .createStudent({.classGroupId = group.id, .displayName = name})
                            .isSuccess());
        TransitTableService& tables = container().read(transitTableServiceProvider);
        CreateTransitTableInput input;
        input.classGroupId = group.id;
        input.templateName = QStringLiteral("Sains Tahun 5");
        input.subjectName = QStringLiteral("Sains");
        input.language = TransitTableLanguage::bahasaMelayu;
        const TransitTable table = tables.createTable(input).value();
        // The table returned by addSubtopic() is handed on, not the local one, which was read
        // before the column existed. Callers rely on this when they take subtopics.front().
        return tables.addSubtopic(table.id, table.topicPages.front().id, "1.1").value();
    }

    // The full form past its title splash, showing its prefilled form; none when it does not.
    TransitFullFormScreen* fullFormPastItsSplash(ProgramWindow& program) {
        TransitFullFormScreen* form = nullptr;
        // The first wait only looks for the screen and leaves the clock alone. The second one uses
        // the pointer found here, so a missing screen has to end the helper at this point.
        if (!spinUntil([&] { return (form = shown<TransitFullFormScreen>(program)) != nullptr; })) return nullptr;
        const bool ready = spinUntil([&] {
            timers.advanceMilliseconds(100);
            // The fill view is tested first, and the other two are asked only once it exists.
            // Waiting for a prefill count above 0 keeps a test from reading or saving the form
            // before its values are in.
            return form->fillView() && form->saveButton()->isVisible() && form->controller().prefillCount() > 0;
        });
        return ready ? form : nullptr;
    }
};

TEST_F(TransitFullFormRoadTest, FillFullFormOpensTheColumnsFullFormWhichSavesARecordAndOpensIt) {
    const TransitTable table = tableOfTwoPupils();
    const TransitSubtopic subtopic = table.subtopics.front();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        program.router.go("/forms/table/" + table.id + "/subpage/subtopic/" + subtopic.id);
        TransitColumnSubpageScreen* column = nullptr;
        // The button is asked for only after column has been set, since && stops at a null
        // pointer.
        ASSERT_TRUE(spinUntil([&] {
            return (column = shown<TransitColumnSubpageScreen>(program)) && column->fullFormButton()->isVisible();
        }));
        // In Qt a widget gets the keyboard only while its window is active, so the window is
        // activated before the focus is set and the key pressed.
        QApplication::setActiveWindow(&program.window);
        column->fullFormButton()->setFocus();
        press(Qt::Key_Space);

        TransitFullFormScreen* form = fullFormPastItsSplash(program);
        ASSERT_TRUE(form) << program.router.state().location.path.toStdString();
        EXPECT_EQ(program.router.state().location.path,
                  "/forms/table/" + table.id + "/subpage/subtopic/" + subtopic.id + "/full-form");
        const InlineFillState& fill = form->controller().fill().state();
        EXPECT_EQ(fill.formTemplate.id, form->controller().preparedTemplate().id);
        EXPECT_EQ(fill.selectedClassId, table.classGroupId);
        shoot(program.window, "transit_full_form");

        // A choice goes straight into the sheet, as its own column's cell.
        const QString student = form->controller().students().front().id;
        const QString fieldId = fill.classSelectorField()->id;
        // The form takes the value "subtopic-absent", while the sheet keeps the short text "TH" in
        // the cell of this pupil and this column.
        form->controller().chooseValue(student, fieldId, Json("subtopic-absent"));
        const auto sheet = [&] {
            // The sheet is read from the service at each call, so the check sees what is stored
            // after the choice.
            return container().read(transitTableServiceProvider).getOrCreateSheet(table.id).value();
        };
        EXPECT_EQ(sheet().rows.value(student).subtopicValues.value(subtopic.id), "TH");

        // "Save Record" by keyboard keeps the record and opens it.
        QApplication::setActiveWindow(&program.window);
        form->saveButton()->setFocus();
        press(Qt::Key_Space);
        SavedRecordDetailScreen* record = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (record = shown<SavedRecordDetailScreen>(program)) != nullptr; }));
        EXPECT_TRUE(program.router.state().location.path.startsWith("/records/"));
        // Cuts off the nine characters of "/records/", so "/records/r1" gives "r1", the id the
        // service is asked for.
        const QString recordId = program.router.state().location.path.mid(QStringLiteral("/records/").size());
        const auto saved = container().read(savedRecordServiceProvider).getSavedRecord(recordId);
        ASSERT_TRUE(saved.isSuccess());
        EXPECT_EQ(saved.value().templateRefId, "transit-saved-full-form-rpm");
        EXPECT_EQ(saved.value().templateSnapshot.title, "Fill Full Form RPM");
        // Only the start is compared: for a table with the id "t1" it is
        // "transit_table:t1|mode=full_form|". A record without a source reference gives an empty
        // text, so the check fails instead of reading a missing value.
        EXPECT_TRUE(saved.value().sourceReference.value_or("").startsWith("transit_table:" + table.id + "|mode=full_form|"));
    });
}

TEST_F(TransitFullFormRoadTest, EscapeOnTheFullFormGoesBackToTheColumnsPage) {
    const TransitTable table = tableOfTwoPupils();
    // The same string is where the test goes first and where Escape has to lead, so a return to
    // the table's editor or to the library would fail.
    const QString columnPage = "/forms/table/" + table.id + "/subpage/subtopic/" + table.subtopics.front().id;
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        program.router.go(columnPage);
        TransitColumnSubpageScreen* column = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            return (column = shown<TransitColumnSubpageScreen>(program)) && column->fullFormButton()->isVisible();
        }));
        column->fullFormButton()->click();
        TransitFullFormScreen* form = fullFormPastItsSplash(program);
        ASSERT_TRUE(form);
        QApplication::setActiveWindow(&program.window);
        form->saveButton()->setFocus();
        press(Qt::Key_Escape);
        EXPECT_TRUE(spinUntil([&] { return program.router.state().location.path == columnPage; }))
            << program.router.state().location.path.toStdString();
        // The path and the page on show are awaited separately, since a right path does not prove
        // that the column's page is back.
        EXPECT_TRUE(spinUntil([&] { return shown<TransitColumnSubpageScreen>(program) != nullptr; }));
    });
}

}  // namespace
}  // namespace transit_full_form_road_test
}  // namespace sk
