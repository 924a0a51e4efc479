/*
 * Tests how a field's type, mode and value select an input control, and how a slot keeps or
 * replaces that control. The key is the link between the two: buildPackageBackedFieldInput gives
 * the control the same key that packageBackedFieldInputKey computes from the arguments, and the
 * slot holds on to its control while the key stays the same. With an equal key the new arguments
 * must still reach the existing control; with a different key a new control is made and the old
 * one is deleted later through the event loop.
 */
#include "ui/fields/package_backed_field_input.h"

#include "support/form_field_fixture.h"
#include "ui/fields/field_input_test_environment.h"
#include "ui/fields/package_choice_inputs.h"
#include "ui/fields/package_text_input.h"
#include "ui/popover/popover_window.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace package_backed_field_input_test {
namespace {

using test::fieldWithOptions;

// The id is fixed to "f1", so the keys expected below start with "package-f1-" and two calls with
// the same type and mode differ only in options or value.
FieldInputArgs argsFor(FormFieldType type, FieldDisplayMode mode, const char* options = "{}",
                       std::optional<Json> value = std::nullopt) {
    FieldInputArgs args;
    args.field = fieldWithOptions(type, options);
    args.field.id = "f1";
    args.mode = mode;
    args.value = std::move(value);
    return args;
}

// A key is made of the prefix, the field id, a word for the type and the mode. A date adds its
// value, or "empty" without one, so "2025-03-07" ends in "2025-03-07T00:00:00.000" and a changed
// date changes the key. A rating has no control of its own here and gets the word "none".
TEST(PackageBackedFieldInput, EachTypeAndModeHasItsOwnKey) {
    struct Case {
        FormFieldType type;
        FieldDisplayMode mode;
        std::optional<Json> value;
        QString key;
    };
    for (const Case& row : {
             Case{FormFieldType::textInput, FieldDisplayMode::builderPreview, std::nullopt, "package-f1-text-builderPreview"},
             Case{FormFieldType::textInput, FieldDisplayMode::fill, std::nullopt, "package-f1-text-fill"},
             Case{FormFieldType::number, FieldDisplayMode::locked, std::nullopt, "package-f1-number-locked"},
             Case{FormFieldType::toggle, FieldDisplayMode::builder, std::nullopt, "package-f1-toggle-builder"},
             Case{FormFieldType::checkbox, FieldDisplayMode::fill, std::nullopt, "package-f1-checkbox-fill"},
             Case{FormFieldType::checkboxGroup, FieldDisplayMode::fill, std::nullopt, "package-f1-checkbox-group-fill"},
             Case{FormFieldType::radioGroup, FieldDisplayMode::fill, std::nullopt, "package-f1-radio-fill"},
             Case{FormFieldType::date, FieldDisplayMode::fill, std::nullopt, "package-f1-datetime-fill-empty"},
             Case{FormFieldType::date, FieldDisplayMode::fill, Json("2025-03-07"),
                  "package-f1-datetime-fill-2025-03-07T00:00:00.000"},
             Case{FormFieldType::rating, FieldDisplayMode::fill, std::nullopt, "package-f1-none-fill"},
         }) {
        const FieldInputArgs args = argsFor(row.type, row.mode, "{}", row.value);
        EXPECT_EQ(packageBackedFieldInputKey(args), row.key);
        test::FieldInputTestEnvironment env;
        std::unique_ptr<FieldInput> input(buildPackageBackedFieldInput(args, env.environment));
        // The built control must carry the computed key, or comparing keys would say nothing about
        // the control in place.
        EXPECT_EQ(input->key(), row.key);
    }
}

TEST(PackageBackedFieldInput, AnotherTypeGivesAnEmptyViewOfZeroSize) {
    test::FieldInputTestEnvironment env;
    std::unique_ptr<FieldInput> input(buildPackageBackedFieldInput(argsFor(FormFieldType::slider, FieldDisplayMode::fill), env.environment));
    // The real size is read only if the control offers a valid size hint; the maximum size below
    // pins it to zero in either case.
    EXPECT_EQ(input->sizeHint().isValid() ? input->size() : QSize(0, 0), QSize(0, 0));
    EXPECT_EQ(input->maximumSize(), QSize(0, 0));
}

TEST(PackageBackedFieldInput, AClickOnALockedInputCallsNothing) {
    test::PopoverWindow screen;
    test::FieldInputTestEnvironment env;
    int calls = 0;
    for (FormFieldType type : {FormFieldType::textInput, FormFieldType::checkbox, FormFieldType::date}) {
        // The date gets a real value, while the other types get a JSON null, which is a value that
        // is present and not the same as nullopt.
        FieldInputArgs args = argsFor(type, FieldDisplayMode::locked, "{}", type == FormFieldType::date ? Json("2025-03-07") : Json());
        args.onChanged = [&calls](const std::optional<Json>&) { ++calls; };
        args.onInteraction = [&calls] { ++calls; };
        FieldInputSlot slot(env.environment, &screen.window);
        // The slot sits at the window's origin, so the input's geometry inside the slot also holds
        // in window coordinates for the click.
        slot.setGeometry(0, 0, 400, 80);
        slot.showInput(args);
        slot.show();
        QApplication::processEvents();
        screen.clickAt(slot.input()->geometry().center());
        // The keys go to whatever took the focus, or to the window if nothing did. The space would
        // toggle a focused checkbox and the x would land in a text field.
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &screen.window, " x");
        EXPECT_EQ(calls, 0) << formFieldTypeName(type).toStdString();
        EXPECT_FALSE(slot.input()->isAncestorOf(QApplication::focusWidget())) << "no focus either";
    }
}

TEST(PackageBackedFieldInput, TheSlotUpdatesInPlaceAndReplacesOnANewKey) {
    test::PopoverWindow screen;
    test::FieldInputTestEnvironment env;
    FieldInputSlot slot(env.environment, &screen.window);
    slot.show();
    slot.showInput(argsFor(FormFieldType::textInput, FieldDisplayMode::builderPreview, "{}", Json("a")));
    // A QPointer turns null when its object is destroyed, which lets the end of the test see the
    // deletion without touching freed memory.
    QPointer<FieldInput> first = slot.input();
    slot.showInput(argsFor(FormFieldType::textInput, FieldDisplayMode::builderPreview, "{}", Json("b")));
    EXPECT_EQ(slot.input(), first.data()) << "the same key keeps the control";
    // The new text is looked for after the frame has ended, because a value from the host is
    // applied then.
    env.frames.endFrame();
    EXPECT_EQ(static_cast<PackageTextInput*>(slot.input())->textField()->text(), "b");

    slot.showInput(argsFor(FormFieldType::textInput, FieldDisplayMode::fill, "{}", Json("b")));
    EXPECT_NE(slot.input(), first.data()) << "another mode gets a fresh control";
    EXPECT_EQ(slot.input()->key(), "package-f1-text-fill");
    // Delivers the pending deleteLater by hand, as no event loop is running here to do it.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull()) << "the old one goes after the event";
}

// The choices are not part of the key, so both calls share one. The second box can appear only if
// the slot passes the new field on to the control it kept.
TEST(PackageBackedFieldInput, TheSlotFollowsAChangedFieldWithTheSameKey) {
    test::FieldInputTestEnvironment env;
    FieldInputSlot slot(env.environment);
    slot.showInput(argsFor(FormFieldType::checkboxGroup, FieldDisplayMode::builderPreview, R"({"choices":["A"]})"));
    slot.showInput(argsFor(FormFieldType::checkboxGroup, FieldDisplayMode::builderPreview, R"({"choices":["A","B"]})"));
    EXPECT_EQ(static_cast<PackageCheckboxGroupInput*>(slot.input())->boxes().size(), 2u);
}

}  // namespace
}  // namespace package_backed_field_input_test
}  // namespace sk
