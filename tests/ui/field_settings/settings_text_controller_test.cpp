/*
 * Binds a text controller to real Qt inputs and checks that text and focus stay in step on both
 * sides. Typing reaches the controller and setText reaches the input, with QSignalSpy counting the
 * reports. The later tests cover Enter, a key handler that sees keys first, and a second input
 * that takes over the binding.
 */
#include "ui/field_settings/settings_text_controller.h"

#include "ui/popover/popover_window.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sk {
namespace settings_text_controller_test {
namespace {

// The screen is declared first because the other members are created inside its window. Members
// are destroyed in reverse order, so the controller goes before the window that owns the inputs.
// The second line edit gives Tab somewhere to move the focus.
struct BoundField {
    test::PopoverWindow screen;
    SettingsTextController controller{QStringLiteral("Marks")};
    QLineEdit* other = new QLineEdit(&screen.window);
    AppTextField* field;

    explicit BoundField(bool enterLeaves = false) {
        field = new AppTextField({}, &screen.window);
        bindSettingsTextField(*field, controller, enterLeaves);
        auto* column = new QVBoxLayout(&screen.window);
        column->addWidget(field);
        column->addWidget(other);
        QApplication::processEvents();
    }
};

TEST(SettingsTextController, TheInputShowsTheTextAndTypingWritesIt) {
    BoundField bound;
    EXPECT_EQ(bound.field->text(), "Marks");
    QSignalSpy changed(&bound.controller, &SettingsTextController::textChanged);
    bound.field->input()->setFocus();
    QTest::keyClicks(bound.field->input(), "!");
    EXPECT_EQ(bound.controller.text(), "Marks!");
    EXPECT_EQ(changed.count(), 1);
    bound.controller.setText("Score");
    EXPECT_EQ(bound.field->text(), "Score");
    EXPECT_EQ(changed.count(), 2) << "writing the same text back reports nothing more";
}

TEST(SettingsTextController, FocusIsTheBoundInputsAndIsReported) {
    BoundField bound;
    QSignalSpy focus(&bound.controller, &SettingsTextController::focusChanged);
    EXPECT_FALSE(bound.controller.hasFocus());
    bound.field->input()->setFocus();
    EXPECT_TRUE(bound.controller.hasFocus());
    bound.screen.press(Qt::Key_Tab);
    EXPECT_FALSE(bound.controller.hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), bound.other);
    // One report for gaining focus and one for losing it.
    EXPECT_EQ(focus.count(), 2);
    bound.field->input()->setFocus();
    bound.controller.unfocus();
    EXPECT_FALSE(bound.controller.hasFocus());
}

TEST(SettingsTextController, EnterLeavesASingleLineInputOnlyWhenAsked) {
    for (const bool enterLeaves : {false, true}) {
        BoundField bound(enterLeaves);
        bound.field->input()->setFocus();
        QTest::keyClick(bound.field->input(), Qt::Key_Return);
        EXPECT_EQ(bound.controller.hasFocus(), !enterLeaves);
    }
}

TEST(SettingsTextController, TheKeyHandlerComesFirst) {
    test::PopoverWindow screen;
    SettingsTextController controller;
    auto* editor = new QPlainTextEdit(&screen.window);
    bindSettingsTextInput(*editor, controller);
    // Returning true consumes the key, so the "a" of "bab" never reaches the editor.
    controller.setKeyHandler([](QKeyEvent& event, QWidget&) { return event.key() == Qt::Key_A; });
    editor->setFocus();
    QTest::keyClicks(editor, "bab");
    EXPECT_EQ(controller.text(), "bb");
}

// Binding another input fills it with the current text and cuts off the first one, whose typing
// then leaves the controller at "Marks".
TEST(SettingsTextController, ALaterInputTakesOverAndAGoneInputHasNoFocus) {
    BoundField bound;
    auto* second = new QLineEdit(&bound.screen.window);
    bindSettingsTextInput(*second, bound.controller);
    EXPECT_EQ(second->text(), "Marks");
    bound.field->input()->setFocus();
    QTest::keyClicks(bound.field->input(), "x");
    EXPECT_EQ(bound.controller.text(), "Marks") << "the first input no longer writes";
    second->setFocus();
    // The spy starts after the input has taken focus, so what it counts comes from deleting the
    // focused input.
    QSignalSpy focus(&bound.controller, &SettingsTextController::focusChanged);
    delete second;
    EXPECT_FALSE(bound.controller.hasFocus());
    EXPECT_GE(focus.count(), 1);
}

}  // namespace
}  // namespace settings_text_controller_test
}  // namespace sk
