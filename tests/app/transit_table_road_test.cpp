#include "app/started_program_fixture.h"
#include "features/transit/create_table_form_screen.h"
#include "features/transit/transit_table_editor_screen.h"
#include "features/transit/transit_topic_tab_strip.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/service_providers.h"
#include "ui/widgets/text/app_text_field.h"

#include <QAbstractButton>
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
    TransitTableRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}
};

TEST_F(TransitTableRoadTest, ATeacherCreatesATableFormFromTheLibraryAndFillsItsTabs) {
    CreateClassGroupInput input;
    input.name = QStringLiteral("5 Amanah");
    const ClassGroup group = container().read(classGroupServiceProvider).createClassGroup(input).value();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        program.router.go(QStringLiteral("/forms"));
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path == "/forms"; }));
        QApplication::processEvents();
        QTest::keyClick(&program.window, Qt::Key_N, Qt::ControlModifier);
        CreateTableFormScreen* create = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (create = shown<CreateTableFormScreen>(program)) != nullptr; }));
        EXPECT_EQ(program.router.state().location.path, "/forms/table/new");
        create->controller().chooseType(CreateTableFormController::TableType::studentGrowth);
        create->controller().chooseClass(group.id);
        create->controller().chooseLanguage(TransitTableLanguage::bahasaMelayu);
        QTest::keyClicks(create->subjectField()->lineEdit(), "Sains");
        shoot(program.window, "transit_create_table_form");
        QTest::keyClick(create->subjectField()->lineEdit(), Qt::Key_Return);

        TransitTableEditorScreen* editor = nullptr;
        ASSERT_TRUE(spinUntil([&] { return (editor = shown<TransitTableEditorScreen>(program)) != nullptr; }));
        const QString tableId = editor->controller().tableId();
        EXPECT_EQ(program.router.state().location.path, "/forms/table/" + tableId);
        EXPECT_FALSE(editor->showsEditor()) << "the splash first";
        shoot(program.window, "transit_editor_splash");
        timers.advanceMilliseconds(TransitTableEditorScreen::kSplashMinimumMs);
        ASSERT_TRUE(spinUntil([&] { return editor->showsEditor(); }));
        EXPECT_EQ(editor->tabStrip()->tabs().front().label, "Topik 1");
        EXPECT_TRUE(spinUntil([&] {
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
        ASSERT_TRUE(spinUntil([&] { return !shown<TransitTableEditorScreen>(program); }));
        program.router.go("/forms/table/" + tableId);
        ASSERT_TRUE(spinUntil([&] { return shown<TransitTableEditorScreen>(program) != nullptr; }));
    });
}

}  // namespace
}  // namespace transit_table_road_test
}  // namespace sk
