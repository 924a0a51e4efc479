/*
 * Fills a one-field form in the started program and follows it to a saved record, to a restored
 * draft or to the celebration after a save. Each test stores its form through the container before
 * the session, passes onboarding, opens the form's page and types into its visible line edit.
 * Splash and notices run on timers that the tests move by hand, so the waits that depend on them
 * advance the clock on each turn. Results are read from the router's path, the notice and the
 * record service.
 */
#include "app/started_program_fixture.h"
#include "features/fill/inline_fill/save_success_celebration_overlay.h"
#include "features/fill/inline_fill/template_inline_fill.h"
#include "features/library/form_template_detail_screen.h"
#include "features/library/template_fill_action_row.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/record_service_providers.h"
#include "state/providers/template_service_providers.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace template_fill_road_test {
namespace {

// The program as main() starts it: a teacher opens a form, fills it, saves it and lands on the
// saved record.
class TemplateFillRoadTest : public test::RoadTimers, public test::StartedProgramFixture {
protected:
    // Bases are built in the order they are listed, so RoadTimers comes first to have timers ready
    // when the override takes it. With the two swapped, the override would be made from an object
    // not yet constructed.
    TemplateFillRoadTest() : StartedProgramFixture({timerSourceProvider.overrideWith(timers)}) {}

    // One required text field serves both cases: left empty it stops the save, and with a text
    // typed in the form can be saved. ASSERT macros need a function that returns void, so the
    // check in here is an EXPECT.
    FormTemplate storeForm() {
        FormField topic;
        topic.id = "topic";
        topic.type = FormFieldType::textInput;
        topic.label = "Topic";
        topic.storedRequiredness = FormFieldRequirementState::required;
        const auto stored = container().read(formTemplateServiceProvider)
                                .createFormTemplate({.title = "Weekly Reading Log", .fields = {topic}});
        EXPECT_TRUE(stored.isSuccess());
        return stored.value();
    }
};

TEST_F(TemplateFillRoadTest, ATeacherFillsAFormAndSavesItAsARecord) {
    const FormTemplate form = storeForm();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        FormTemplateFillPage* opened = openFormPage(program, form.id, timers);  // past the title splash
        ASSERT_NE(opened, nullptr);
        FormTemplateFillPage& page = *opened;
        QLineEdit* topic = nullptr;
        // The search is repeated on every turn because the field may not exist or be visible yet.
        // Hidden line edits are passed over, and if several are visible the last one found is
        // kept.
        ASSERT_TRUE(spinUntil([&] {
            for (QLineEdit* edit : page.fill().findChildren<QLineEdit*>())
                if (edit->isVisible()) topic = edit;
            return topic != nullptr;
        }));
        shoot(program.window, "template_fill_open");
        shoot(*shown<FormTemplateDetailScreen>(program), "template_fill_open_page");
        // Saving a form that is not filled says what is missing.
        QTest::mouseClick(page.actionRow().saveButton(), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return !notice().isEmpty(); }));
        // The text before the bar is empty here, while the notice of a good save below has "Good
        // Job!" before it and its sentence after it.
        EXPECT_EQ(notice(), "|Finish the required fields and fix any validation errors before continuing.");
        // The refused save must leave no record. The count of exactly one further down then
        // belongs to the second press alone.
        EXPECT_TRUE(container().read(savedRecordServiceProvider).getAllSavedRecords().value().empty());

        QTest::mouseClick(topic, Qt::LeftButton);
        QTest::keyClicks(topic, "Charlotte's Web");
        // Tab to Save Record, Enter.
        page.actionRow().saveButton()->setFocus();
        QTest::keyClick(page.actionRow().saveButton(), Qt::Key_Return);
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path.startsWith("/records/"); }));
        const auto records = container().read(savedRecordServiceProvider).getAllSavedRecords();
        ASSERT_TRUE(records.isSuccess());
        ASSERT_EQ(records.value().size(), 1u);
        EXPECT_EQ(program.router.state().location.path, "/records/" + records.value().front()->id);
        // The warning's time runs out; then the save's own notice.
        EXPECT_TRUE(spinUntil([&] {
            // Each turn moves the clock by 250 ms, so four turns make one second of the program's
            // time. Without the advance the warning would stay up and the save's notice could not
            // take its place.
            timers.advanceMilliseconds(250);
            return notice() == "Good Job!|Record saved successfully";
        })) << notice().toStdString();
        QApplication::processEvents();
        shoot(program.window, "template_fill_saved");
    });
}

TEST_F(TemplateFillRoadTest, BackWithChangesKeepsTheDraftWithoutAskingAndReopeningRestoresIt) {
    const FormTemplate form = storeForm();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        const auto openForm = [&]() -> QLineEdit* {
            program.router.go("/forms/templates/" + form.id);
            FormTemplateDetailScreen* screen = nullptr;
            // The screen can be there before its content, so both are awaited, and content() is
            // asked only once screen is not null. The lambda returns a pointer, so it reports
            // failure as null and leaves the assertion to its caller.
            if (!spinUntil([&] { return (screen = shown<FormTemplateDetailScreen>(program)) && screen->content(); }))
                return nullptr;
            QLineEdit* topic = nullptr;
            spinUntil([&] {
                timers.advanceMilliseconds(100);
                for (QLineEdit* edit : screen->content()->fill().findChildren<QLineEdit*>())
                    if (edit->isVisible()) topic = edit;
                return topic != nullptr;
            });
            return topic;
        };
        QLineEdit* topic = openForm();
        ASSERT_NE(topic, nullptr);
        QTest::mouseClick(topic, Qt::LeftButton);
        QTest::keyClicks(topic, "Matilda");
        // Alt+Left: no question, the draft written, the library shown.
        QApplication::setActiveWindow(&program.window);
        QTest::keyClick(topic, Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path == "/forms"; }))
            << program.router.state().location.path.toStdString() << " canPop=" << program.router.canPop();
        // Leaving with unsaved text must not put up a notice either.
        EXPECT_EQ(container().read(appNotificationHostControllerProvider).state().active, std::nullopt);
        // The old pointer belongs to the page that was left, so the field is looked up again
        // before it is read.
        topic = openForm();
        ASSERT_NE(topic, nullptr);
        EXPECT_TRUE(spinUntil([&] { return topic->text() == "Matilda"; })) << topic->text().toStdString();
    });
}

// The desktop's animation setting for one test.
class DesktopEffects {
public:
    // The initialiser reads the present setting before the body changes it, so before_ holds what
    // the destructor has to put back.
    explicit DesktopEffects(bool on) : before_(QApplication::isEffectEnabled(Qt::UI_General)) {
        QApplication::setEffectEnabled(Qt::UI_General, on);
    }
    // Runs also when a failed ASSERT leaves the loop early. The setting belongs to the whole
    // application and would otherwise carry over into later tests.
    ~DesktopEffects() { QApplication::setEffectEnabled(Qt::UI_General, before_); }

private:
    bool before_;
};

TEST_F(TemplateFillRoadTest, TheSaveCelebrationPlaysOnlyWhileTheDesktopAllowsAnimations) {
    const FormTemplate form = storeForm();
    session([&](ProgramWindow& program) {
        passOnboarding(program);
        // Off comes first, so no overlay from an animated save can be left in the window when the
        // round without animations looks for one.
        for (const bool animations : {false, true}) {
            const DesktopEffects effects(animations);
            FormTemplateFillPage* page = openFormPage(program, form.id, timers);
            ASSERT_NE(page, nullptr);
            QLineEdit* topic = nullptr;
            ASSERT_TRUE(spinUntil([&] {
                for (QLineEdit* edit : page->fill().findChildren<QLineEdit*>())
                    if (edit->isVisible()) topic = edit;
                return topic != nullptr;
            }));
            QTest::mouseClick(topic, Qt::LeftButton);
            QTest::keyClicks(topic, animations ? "Matilda" : "Holes");
            QTest::mouseClick(page->actionRow().saveButton(), Qt::LeftButton);
            ASSERT_TRUE(spinUntil([&] { return program.router.state().location.path.startsWith("/records/"); }));
            timers.advanceMilliseconds(500);
            QApplication::processEvents();
            const auto overlays = program.window.findChildren<SaveSuccessCelebrationOverlay*>();
            // An overlay that exists but is hidden counts as not played. isEmpty() is tested first
            // because front() needs a list with an element.
            const bool played = !overlays.isEmpty() && overlays.front()->isVisible();
            EXPECT_EQ(played, animations) << "animations " << (animations ? "on" : "off");
        }
    });
}

}  // namespace
}  // namespace template_fill_road_test
}  // namespace sk
