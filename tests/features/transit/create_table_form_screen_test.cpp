/*
 * Checks the form that creates a transit table, driving its controller, its fields and simulated
 * keys against services held by the fixture. A screen gets a controller whose three navigation
 * callbacks write to the shared route list, so a test reads where the form would go instead of
 * navigating. Inputs flow from widgets or direct controller calls into controller state, and the
 * assertions look at that state, the button, the notices and the stored tables. Changes to stored
 * classes or tables reach an open screen only after the event loop has been settled, so tests
 * settle before reading the result.
 */
#include "features/transit/create_table_form_screen.h"

#include "features/transit/transit_screen_fixture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace sk {
namespace create_table_form_screen_test {
namespace {

using TableType = CreateTableFormController::TableType;

class CreateTableFormScreenTest : public test::TransitScreenFixture {
protected:
    // The route prefix tells the three kinds of navigation apart: "go ", "push " and "back ". The
    // callbacks capture the fixture, so the returned screen must not outlive the test body.
    std::unique_ptr<CreateTableFormScreen> makeScreen(std::optional<QString> classId = std::nullopt,
                                                      std::optional<QString> newClassId = std::nullopt) {
        CreateTableFormCollaborators collaborators{tables(), notificationHost(),
                                                   [this](const QString& route) { routes << "go " + route; },
                                                   [this](const QString& route) { routes << "push " + route; },
                                                   [this](const QString& fallback) { routes << "back " + fallback; }};
        auto controller = std::make_unique<CreateTableFormController>(std::move(collaborators), std::move(classId),
                                                                      0xFF2196F3);
        // The returned class is handed over before the screen exists, so the first display already
        // reflects it. Without a new class the call still happens, with an empty optional.
        controller->takeReturnedClass(newClassId);
        auto screen = std::make_unique<CreateTableFormScreen>(std::move(controller),
                                                              std::make_unique<CreateTableFormSources>(*container));
        screen->resize(760, 720);
        screen->show();
        // Focus and key events depend on an active window, and showing a widget does not by itself
        // guarantee one in a test run.
        QApplication::setActiveWindow(screen.get());
        settle();
        return screen;
    }
    static QStringList classChoices(const CreateTableFormScreen& screen) {
        QStringList labels;
        for (const AppAnchorDropdownOption& option : screen.classField()->choices()) labels << option.label;
        return labels;
    }
    // Leaves the name alone and relies on the suggestion the form fills in itself. The subject
    // goes through the widget and the other choices through the controller, so both input paths
    // are used.
    static void fill(CreateTableFormScreen& screen, const QString& classId) {
        screen.controller().chooseType(TableType::studentGrowth);
        screen.controller().chooseClass(classId);
        screen.controller().chooseLanguage(TransitTableLanguage::bahasaMelayu);
        screen.subjectField()->setText("Sains");
    }
};

// Fills the requirements one after another and checks the button in between, so a requirement that
// stops being enforced shows up at its own step.
TEST_F(CreateTableFormScreenTest, OkNeedsTypeClassLanguageNameAndSubject) {
    const ClassGroup group = addClass("5 Amanah");
    auto screen = makeScreen();
    EXPECT_FALSE(screen->okButton()->isEnabled());
    EXPECT_TRUE(screen->chooseTypeText()->isVisible());
    EXPECT_FALSE(screen->classField()->isVisible());
    screen->controller().chooseType(TableType::studentGrowth);
    EXPECT_TRUE(screen->classField()->isVisible());
    EXPECT_FALSE(screen->okButton()->isEnabled());
    screen->controller().chooseClass(group.id);
    screen->controller().chooseLanguage(TransitTableLanguage::english);
    EXPECT_FALSE(screen->okButton()->isEnabled()) << "no subject yet";
    // Spaces alone count as no subject.
    screen->subjectField()->setText("   ");
    EXPECT_FALSE(screen->okButton()->isEnabled());
    screen->subjectField()->setText("Science");
    EXPECT_TRUE(screen->okButton()->isEnabled());
    // The name was never typed here, yet the button was enabled a moment ago because the form
    // starts with a suggested name. Blanking it must disable the button again.
    screen->nameField()->setText("  ");
    EXPECT_FALSE(screen->okButton()->isEnabled());
}

TEST_F(CreateTableFormScreenTest, CreateNewClassHeadsTheListWhileThereAreFewerThanThreeClasses) {
    addClass("b kelas");
    addClass("Alpha");
    auto screen = makeScreen();
    EXPECT_EQ(classChoices(*screen), (QStringList{"Create New Class", "Alpha", "b kelas"}));
    // The third class reaches the limit, so the create entry leaves the list of the open screen
    // without reopening it. Capital letters sort ahead of small ones: "B" is 66 and "b" is 98,
    // which puts "Beta" before "b kelas".
    addClass("Beta");
    settle();
    EXPECT_EQ(classChoices(*screen), (QStringList{"Alpha", "Beta", "b kelas"})) << "character-code order";

    // The create entry is an action and not a class: choosing it pushes a route and leaves the
    // class id empty. The encoded returnTo decodes to /forms/table/new?tableFormResume=1.
    screen->controller().chooseClass(CreateTableFormController::kCreateNewClassValue);
    EXPECT_EQ(routes, QStringList{"push /classes/new?returnTo=%2Fforms%2Ftable%2Fnew%3FtableFormResume%3D1"});
    EXPECT_FALSE(screen->controller().state().classId);
}

TEST_F(CreateTableFormScreenTest, AReturnedClassIsChosenWithTransitFormBeforeTheListHasIt) {
    // No class is added in this test, so the id is kept although the list cannot confirm it. The
    // form type is also chosen, without a call to chooseType.
    auto screen = makeScreen(std::nullopt, QString("class-new"));
    EXPECT_EQ(screen->controller().state().type, TableType::studentGrowth);
    EXPECT_EQ(screen->controller().state().classId, "class-new");
    screen->controller().takeReturnedClass(QString("class-new"));
    screen->controller().chooseClass(CreateTableFormController::kCreateNewClassValue);
    routes.clear();

    // The same kind of unknown id passed as the initial class, and not as a returned one, does not
    // survive.
    auto unlisted = makeScreen(QString("class-gone"));
    EXPECT_FALSE(unlisted->controller().state().classId) << "a class the list lacks is dropped";
}

// With "Form 1" and "Form 2" in use the suggestion is "Form 3". The archived "Form 5" does not
// push it on to "Form 6".
TEST_F(CreateTableFormScreenTest, TheNameStartsWithTheNextFreeFormNumberOnce) {
    const ClassGroup group = addClass("5 Amanah");
    addTable(group.id, "Form 1");
    addTable(group.id, "Form 2");
    const TransitTable archived = addTable(group.id, "Form 5");
    ASSERT_TRUE(tables().setArchived(archived.id, true).isSuccess());
    auto screen = makeScreen();
    EXPECT_EQ(screen->nameField()->text(), "Form 3");
    screen->nameField()->setText("Form 1");
    // Storing another table would change the next free number, which gives the form a reason to
    // suggest again. The text already entered has to win.
    addTable(group.id, "Form 3");
    settle();
    EXPECT_EQ(screen->nameField()->text(), "Form 1") << "applied once";
}

TEST_F(CreateTableFormScreenTest, CreatingOpensTheEditorAndAFailureKeepsEveryInput) {
    const ClassGroup group = addClass("5 Amanah");
    auto screen = makeScreen();
    fill(*screen, group.id);
    // Emptying the field first makes the result depend on the keystrokes alone. From "ab!cd" the
    // "!" is dropped, the letters become capitals and the "d" no longer fits after three
    // characters.
    screen->codeField()->lineEdit()->clear();
    QTest::keyClicks(screen->codeField()->lineEdit(), "ab!cd");
    EXPECT_EQ(screen->codeField()->text(), "ABC");
    // Return in the subject field submits the form, so the OK button is not clicked in this half.
    QTest::keyClick(screen->subjectField()->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(routes.size(), 1);
    const std::vector<TransitTable> all = layer->transitTables().getAll().value();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].tableCode, "ABC");
    EXPECT_EQ(all[0].tableLanguage, TransitTableLanguage::bahasaMelayu);
    EXPECT_EQ(routes[0], "go /forms/table/" + all[0].id);

    routes.clear();
    auto again = makeScreen();
    // The id belongs to no stored class. The form still counts as complete, so the button can be
    // clicked and the failure comes from the creation itself.
    fill(*again, "class-that-is-not");
    again->controller().chooseClass("class-that-is-not");
    again->okButton()->click();
    EXPECT_TRUE(routes.isEmpty());
    // value() yields an empty string for an index out of range, so an empty notice list fails this
    // comparison instead of stopping the run.
    EXPECT_EQ(notices.value(notices.size() - 1), "Failed to create table. Try again.");
    EXPECT_EQ(again->subjectField()->text(), "Sains");
    EXPECT_TRUE(again->okButton()->isEnabled());
}

TEST_F(CreateTableFormScreenTest, EscapeCancelsAndTabWalksTheInputs) {
    auto screen = makeScreen();
    screen->nameField()->lineEdit()->setFocus();
    // Keys go to whichever widget holds the focus, so a wrong stop in the tab order fails at the
    // next comparison.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->codeField()->lineEdit());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), screen->detailsButton());
    QTest::keyClick(screen->detailsButton(), Qt::Key_Space);
    EXPECT_TRUE(screen->descriptionField()->isVisible());
    // Escape is sent from the focused widget after the details were opened, which shows that
    // cancelling works from inside the form and goes back with /forms as the fallback.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(routes, QStringList{"back /forms"});
}

TEST_F(CreateTableFormScreenTest, TheFormLooksAsDesigned) {
    const ClassGroup group = addClass("5 Amanah");
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts are installed before the screen is built and, being declared earlier in
        // the loop body, are destroyed after it.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        auto screen = makeScreen();
        fill(*screen, group.id);
        screen->controller().toggleDetails();
        screen->descriptionField()->setText("Rekod perkembangan murid bagi Sains");
        screen->codeField()->setText("SN");
        // Opening the details and setting texts can queue further layout and paint work, so the
        // event loop runs several times before the picture is taken.
        for (int turn = 0; turn < 5; ++turn) QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(screen->grab().toImage(), "create_table_form_screen", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace create_table_form_screen_test
}  // namespace sk
