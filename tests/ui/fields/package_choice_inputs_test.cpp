/*
 * Exercises the toggle, checkbox, checkbox group and radio group inputs: how a stored JSON value
 * becomes a checked state, and what a click or key press reports back. The fixture builds
 * arguments whose callbacks append each reported value and count the interactions, so a test can
 * act on the real Qt buttons and then read both. The tests also cover how choices are cleaned up
 * before buttons are made, and when a group shows a message about its number of selections.
 */
#include "ui/fields/package_choice_inputs.h"

#include "support/form_field_fixture.h"
#include "ui/popover/popover_window.h"
#include "ui/widgets/buttons/switch_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace package_choice_inputs_test {
namespace {

using test::fieldWithOptions;

class PackageChoiceInputsTest : public ::testing::Test {
protected:
    // The mode is left at its default, under which the group tests below do get messages; a test
    // for another mode has to set it on the result.
    FieldInputArgs argsFor(FormFieldType type, const char* options, std::optional<Json> value = std::nullopt) {
        FieldInputArgs args;
        args.field = fieldWithOptions(type, options);
        args.value = std::move(value);
        args.onChanged = [this](const std::optional<Json>& changed) { reported.push_back(changed); };
        args.onInteraction = [this] { ++interactions; };
        return args;
    }

    // Parent window for the inputs. They are locals of the test bodies and so are gone before the
    // fixture destroys it.
    test::PopoverWindow screen;
    std::vector<std::optional<Json>> reported;
    int interactions = 0;
};

TEST_F(PackageChoiceInputsTest, OnlyTheBooleanTrueTurnsAToggleOn) {
    // The text "true" is not the boolean true, so the toggle stays off.
    PackageToggleInput text(argsFor(FormFieldType::toggle, R"({"toggleName":"Present"})", Json("true")), &screen.window);
    EXPECT_FALSE(text.control()->isChecked());
    EXPECT_EQ(text.control()->text(), "Present");
    PackageToggleInput on(argsFor(FormFieldType::toggle, R"({})", Json(true)), &screen.window);
    EXPECT_TRUE(on.control()->isChecked());
    on.show();
    on.control()->setFocus();
    // Space on the focused control flips true to false and must give exactly one report and one
    // interaction.
    QTest::keyClick(on.control(), Qt::Key_Space);
    EXPECT_EQ(reported, (std::vector<std::optional<Json>>{Json(false)}));
    EXPECT_EQ(interactions, 1);
}

TEST_F(PackageChoiceInputsTest, ACheckboxIsTitledByItsCheckedLabelElseTheFieldLabel) {
    FieldInputArgs args = argsFor(FormFieldType::checkbox, R"({})");
    args.field.label = "Consent";
    PackageCheckboxInput labelled(args, &screen.window);
    EXPECT_EQ(labelled.control()->text(), "Consent");
    PackageCheckboxInput checked(argsFor(FormFieldType::checkbox, R"({"checkedLabel":"I agree"})"), &screen.window);
    EXPECT_EQ(checked.control()->text(), "I agree");
}

// With a minimum of 2 and a maximum of 3, one tick gives the first message, two clear it and four
// give the second. The limits only produce messages: the fourth tick is still accepted and all
// four choices are reported.
TEST_F(PackageChoiceInputsTest, ACheckboxGroupCountsItsSelectionsFromTheKeyboardAndMouse) {
    FieldInputArgs args =
        argsFor(FormFieldType::checkboxGroup, R"({"choices":["Apple","Banana","Cherry","Durian"],"minSelections":2,"maxSelections":3})");
    args.field.label = "Fruits";
    PackageCheckboxGroupInput group(args, &screen.window);
    group.show();
    EXPECT_TRUE(group.errorText().isEmpty()) << "nothing before the first tick";
    QTest::mouseClick(group.boxes()[0], Qt::LeftButton);
    EXPECT_EQ(group.errorText(), "Fruits requires at least 2 selections");
    group.boxes()[1]->setFocus();
    QTest::keyClick(group.boxes()[1], Qt::Key_Space);
    EXPECT_TRUE(group.errorText().isEmpty());
    QTest::mouseClick(group.boxes()[2], Qt::LeftButton);
    QTest::mouseClick(group.boxes()[3], Qt::LeftButton);
    EXPECT_EQ(group.errorText(), "Fruits allows at most 3 selections");
    EXPECT_EQ(reported.back(), Json::parse(R"(["Apple","Banana","Cherry","Durian"])"));
    EXPECT_EQ(interactions, 4);
}

TEST_F(PackageChoiceInputsTest, UntickingTheLastChoiceOfARequiredUnlabelledGroupNamesItsType) {
    // Choices are trimmed, then blanks and repeats are dropped: "A", " A ", "" and "B" leave two
    // boxes, A and B.
    FieldInputArgs args = argsFor(FormFieldType::checkboxGroup, R"({"choices":["A"," A ","","B"]})", Json::parse(R"(["A"])"));
    args.field.setRequired(true);
    PackageCheckboxGroupInput group(args, &screen.window);
    group.show();
    ASSERT_EQ(group.boxes().size(), 2u);
    EXPECT_EQ(group.boxes()[0]->text(), "A");
    EXPECT_EQ(group.boxes()[1]->text(), "B");
    EXPECT_TRUE(group.boxes()[0]->isChecked());
    QTest::mouseClick(group.boxes()[0], Qt::LeftButton);
    // With no label on the field, the message falls back to the name of its type.
    EXPECT_EQ(group.errorText(), "Checkbox Group is required");
    // A group with nothing ticked reports an empty array, not nullopt.
    EXPECT_EQ(reported.back(), Json::array());
}

TEST_F(PackageChoiceInputsTest, OutsideFillAGroupShowsNoMessage) {
    FieldInputArgs args = argsFor(FormFieldType::checkboxGroup, R"({"choices":["A","B"],"minSelections":2})");
    // One tick is below the minimum of 2, which would give a message in fill, so the empty text
    // comes from the mode alone.
    args.mode = FieldDisplayMode::builderPreview;
    PackageCheckboxGroupInput group(args, &screen.window);
    group.show();
    QTest::mouseClick(group.boxes()[0], Qt::LeftButton);
    EXPECT_TRUE(group.errorText().isEmpty());
}

// A stored value that matches no choice selects nothing, and no other choice is picked in its
// place. The comparison ignores outer spaces, so " Blue " still finds Blue.
TEST_F(PackageChoiceInputsTest, ARadioGroupStartsWithNoChoiceForAValueNoLongerOffered) {
    PackageRadioGroupInput gone(argsFor(FormFieldType::radioGroup, R"({"choices":["Red","Blue"]})", Json("Green")),
                                &screen.window);
    EXPECT_EQ(gone.chosen(), std::nullopt);
    PackageRadioGroupInput kept(argsFor(FormFieldType::radioGroup, R"({"choices":["Red","Blue"]})", Json(" Blue ")),
                                &screen.window);
    EXPECT_EQ(kept.chosen(), QString("Blue"));
    kept.show();
    // The buttons keep the order of the choices, so the first one is Red.
    QTest::mouseClick(kept.buttons()[0], Qt::LeftButton);
    EXPECT_EQ(reported.back(), Json("Red"));
}

}  // namespace
}  // namespace package_choice_inputs_test
}  // namespace sk
