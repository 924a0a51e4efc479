/*
 * Checks what a common field displays and when its provider reports a change. The first tests call
 * commonFieldViewOf directly with a state, a field and the list of classes, so each source of the
 * value can be set by hand. The last one goes through the controller and the provider container
 * and counts change signals, which shows that an edit reaches the view of its own field and leaves
 * the other alone.
 */
#include "state/fill/inline_fill_common_field_view.h"

#include "state/fill/inline_fill_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace sk {
namespace inline_fill_common_field_view_test {
namespace {

using test::fieldOf;
using test::templateOf;

// With nothing stored the view falls back to the field's default, "Good". A stored value then
// takes its place, and the error is looked up by the same field id.
TEST(InlineFillCommonFieldViewTest, ShowsTheStoredValueElseTheDefaultAndTheFieldsError) {
    FormField remark = fieldOf("remark", FormFieldType::textInput);
    remark.defaultValue = Json("Good");
    InlineFillState state = resetFillState(templateOf("t1", {remark}));
    EXPECT_EQ(commonFieldViewOf(state, remark, {}).value, "Good");

    state.commonValues["remark"] = "Excellent";
    state.validationErrors.insert("remark", "Too long");
    const InlineFillCommonFieldView view = commonFieldViewOf(state, remark, {});
    EXPECT_EQ(view.value, "Excellent");
    EXPECT_EQ(view.errorText, "Too long");
}

// A linked dropdown takes its value from the state's selectedClassId and not from commonValues.
// With no class chosen the value is null, even though the list holds one.
TEST(InlineFillCommonFieldViewTest, ALinkedClassesDropdownShowsTheChosenClass) {
    const FormField linked =
        fieldOf("class", FormFieldType::classesDropdown, R"({"linkToClassSelector":true})");
    InlineFillState state = resetFillState(templateOf("t1", {linked}));
    ClassGroup classGroup;
    classGroup.id = "c1";
    classGroup.name = "5 Bestari";
    EXPECT_TRUE(commonFieldViewOf(state, linked, {classGroup}).value.is_null());

    state.selectedClassId = "c1";
    EXPECT_EQ(commonFieldViewOf(state, linked, {classGroup}).value, "5 Bestari");
    // While the class list has not come, the chosen class's id stands in.
    EXPECT_EQ(commonFieldViewOf(state, linked, {}).value, "c1");
}

class InlineFillCommonFieldViewProviderTest : public test::InlineFillFixture {};

TEST_F(InlineFillCommonFieldViewProviderTest, AFieldsViewChangesOnlyWithItsOwnValueOrError) {
    fill().setTemplate(
        templateOf("t1", {fieldOf("a", FormFieldType::textInput), fieldOf("b", FormFieldType::number)}));
    // The template's load has to end before the spies are attached, or changes made by loading
    // could be counted as edits.
    ASSERT_TRUE(settle());
    InlineFillCommonFieldViewNotifier& a = container->read(inlineFillCommonFieldViewProvider("a"));
    InlineFillCommonFieldViewNotifier& b = container->read(inlineFillCommonFieldViewProvider("b"));
    QSignalSpy aChanges(&a, &ProviderState::changed);
    QSignalSpy bChanges(&b, &ProviderState::changed);

    fill().updateCommonValue("a", "typed");
    // A student's note belongs to neither field, so it must not add to either count.
    fill().updateStudentNote("s1", "A note");
    fill().updateCommonValue("b", 5);
    // Json compares 5 and 5.0 as equal, so the second update leaves the view as it was and the
    // count for b stays at one.
    fill().updateCommonValue("b", 5.0);
    EXPECT_EQ(aChanges.count(), 1);
    EXPECT_EQ(bChanges.count(), 1);
    EXPECT_EQ(a.state().value, "typed");
    EXPECT_EQ(b.state().value, 5);
}

}  // namespace
}  // namespace inline_fill_common_field_view_test
}  // namespace sk
