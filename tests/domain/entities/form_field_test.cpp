/*
 * Checks a form field's requiredness, equality, text form, fill-time filtering and JSON round
 * trip. Requiredness comes from three inputs: a stored state wins; without one, a set legacy flag
 * means required; otherwise the type decides between optional and notApplicable. Equality compares
 * that resolved result, so the tests vary the state and the flag separately to show which
 * differences count. The JSON tests cover both exact output and lenient reading of damaged input.
 */
#include "domain/entities/form_field.h"

#include "domain/entities/form_field_equality.h"
#include "domain/entities/form_field_json.h"

#include <gtest/gtest.h>

namespace sk {
namespace form_field_test {
namespace {

using State = FormFieldRequirementState;

// Sets only the id and type. The field starts with no stored state and a false legacy flag, so its
// requiredness depends on the type until a test changes it.
FormField makeField(FormFieldType type, QString id = QStringLiteral("f1")) {
    FormField field;
    field.id = std::move(id);
    field.type = type;
    return field;
}

TEST(FormFieldRequiredness, ResolvesFromTheLegacyFlagWhenNoStateIsStored) {
    EXPECT_EQ(makeField(FormFieldType::rating).requiredness(), State::optional);
    for (const FormFieldType type :
         {FormFieldType::toggle, FormFieldType::classSelector, FormFieldType::sectionHeader}) {
        EXPECT_EQ(makeField(type).requiredness(), State::notApplicable);
    }
    // The flag outranks the type: a toggle is notApplicable by default, but counts as required
    // once the flag is set.
    FormField toggle = makeField(FormFieldType::toggle);
    toggle.legacyRequired = true;
    EXPECT_TRUE(toggle.required());
}

TEST(FormFieldRequiredness, SettingTheFlagResolvesAgainFromTheType) {
    FormField text = makeField(FormFieldType::textInput);
    text.setRequiredness(State::required);
    // Clearing the flag must also displace the stored required state. If that state stayed, it
    // would win and the field would still be required.
    text.setRequired(false);
    EXPECT_EQ(text.requiredness(), State::optional);
    EXPECT_TRUE(text.isOptional());

    FormField checkbox = makeField(FormFieldType::checkbox);
    checkbox.setRequiredness(State::required);
    checkbox.setRequired(false);
    // The same calls end in notApplicable instead of optional, because a checkbox is not a type
    // that can be required.
    EXPECT_EQ(checkbox.requiredness(), State::notApplicable);
}

TEST(FormFieldRequiredness, GivenStateWinsOverGivenFlag) {
    FormField field = makeField(FormFieldType::textInput);
    // The second argument sets the legacy flag. The two values contradict each other on purpose:
    // both are kept as given, and only the resolved result follows the state.
    field.setRequiredness(State::optional, true);
    EXPECT_EQ(field.storedRequiredness, State::optional);
    EXPECT_TRUE(field.legacyRequired);
    EXPECT_EQ(field.requiredness(), State::optional);
}

TEST(FormFieldRequiredness, StateNames) {
    EXPECT_EQ(parseFormFieldRequirementState(QStringLiteral("notApplicable")), State::notApplicable);
    // Names are matched with their exact case.
    EXPECT_FALSE(parseFormFieldRequirementState(QStringLiteral("Required")).has_value());
    EXPECT_FALSE(parseFormFieldRequirementState(QString()).has_value());
    EXPECT_EQ(toText(State::optional), QStringLiteral("FormFieldRequirementState.optional"));
}

TEST(FormFieldEquality, IgnoresTheLegacyFlagAndKeyOrder) {
    FormField a = makeField(FormFieldType::dropdown);
    // State and flag disagree here, so that flipping the flag in b changes the raw data but not
    // the resolved requiredness.
    a.setRequiredness(State::required, false);
    a.options = Json::parse(R"({"choices":["A","B"],"optionSourceType":"manual"})");
    FormField b = a;
    b.legacyRequired = true;
    // The same options with the keys in the other order. Json keeps key order when it is written,
    // so equality has to look past it.
    b.options = Json::parse(R"({"optionSourceType":"manual","choices":["A","B"]})");
    EXPECT_EQ(a, b);

    // A legacy flag and a stored state that resolve alike are equal too.
    FormField legacy = a;
    // Without a stored state the true flag alone resolves to required, the same result that a gets
    // from its state.
    legacy.storedRequiredness.reset();
    legacy.legacyRequired = true;
    EXPECT_EQ(a, legacy);

    b.conditionalValue = Json("yes");
    EXPECT_NE(a, b);
}

TEST(FormFieldEquality, AFieldThatOnlyMovedIsTheSameApartFromItsOrder) {
    FormField a = makeField(FormFieldType::radioGroup);
    a.options = Json::parse(R"({"choices":["A","B"]})");
    FormField moved = a;
    moved.order = 7;
    EXPECT_NE(a, moved);
    EXPECT_TRUE(sameFieldApartFromOrder(a, moved));

    // Starts from the moved copy, so order and label both differ; ignoring the order must not hide
    // the new label.
    FormField relabelled = moved;
    relabelled.label = QStringLiteral("Mood");
    EXPECT_FALSE(sameFieldApartFromOrder(a, relabelled));
    FormField otherChoices = a;
    otherChoices.options = Json::parse(R"({"choices":["A","C"]})");
    EXPECT_FALSE(sameFieldApartFromOrder(a, otherChoices));
}

TEST(FormFieldText, NamesIdTypeLabelRequirednessAndOrder) {
    FormField field = makeField(FormFieldType::number, QStringLiteral("17"));
    field.order = 3;
    // An absent label prints as nothing, and the requiredness shown is the resolved one: optional
    // for a number with no state.
    EXPECT_EQ(toText(field),
              QStringLiteral("FormField(id: 17, type: number, label: , requiredness: optional, order: 3)"));
}

TEST(FillVisibility, HidesOnlyNotRequiredFieldsOfHideableTypes) {
    FormField rating = makeField(FormFieldType::rating, QStringLiteral("rating"));
    FormField header = makeField(FormFieldType::sectionHeader, QStringLiteral("header"));
    FormField optionalDropdown = makeField(FormFieldType::dropdown, QStringLiteral("optional"));
    FormField requiredDropdown = makeField(FormFieldType::dropdown, QStringLiteral("required"));
    requiredDropdown.setRequiredness(State::required);
    FormField toggle = makeField(FormFieldType::toggle, QStringLiteral("toggle"));
    const QList<FormField> fields = {rating, optionalDropdown, header, requiredDropdown, toggle};

    EXPECT_EQ(filterFieldsForFillVisibility(fields, false), fields);
    // Only the optional dropdown goes. The rating is optional too but stays, because its type is
    // not one that gets hidden, and the order of the rest is kept. The extra parentheses stop the
    // macro from splitting the braced list at its commas.
    EXPECT_EQ(filterFieldsForFillVisibility(fields, true),
              (QList<FormField>{rating, header, requiredDropdown, toggle}));
}

TEST(FormFieldJson, WritesKeysInOrderAndReadsBack) {
    FormField field = makeField(FormFieldType::slider, QStringLiteral("1741097100000"));
    field.label = QStringLiteral("Skor");
    field.setRequiredness(State::required);
    // A float here and an integer in conditionalValue check that the two number kinds survive: 5.0
    // must not be written as 5, nor 5 as 5.0.
    field.defaultValue = Json(5.0);
    field.options = Json::parse(R"({"min":0,"max":10.0,"step":0.5})");
    field.order = 2;
    field.conditionalFieldId = QStringLiteral("other");
    field.conditionalValue = Json(5);

    const Json json = formFieldToJson(field);
    EXPECT_EQ(dumpJson(json),
              QStringLiteral(
                  R"({"id":"1741097100000","type":"slider","label":"Skor","required":true,)"
                  R"("requiredness":"required","defaultValue":5.0,"options":{"min":0,"max":10.0,"step":0.5},)"
                  R"("order":2,"conditionalFieldId":"other","conditionalValue":5})"));
    // Goes through text instead of reusing the Json value, so the number kinds are really parsed
    // again.
    const FormField read = formFieldFromJson(*parseJson(dumpJson(json)));
    EXPECT_EQ(read, field);
    EXPECT_TRUE(read.defaultValue->is_number_float());
    EXPECT_TRUE(read.conditionalValue->is_number_integer());
    // Equality ignores key order, so comparing the text a second time is what catches reordered
    // keys.
    EXPECT_EQ(dumpJson(formFieldToJson(read)), dumpJson(json));
}

TEST(FormFieldJson, ReadsOlderAndDamagedFormsLeniently) {
    // Each bad value has its own fallback: an unknown type becomes textInput, a blank label is
    // absent, options that are not an object become an empty one, and a non-numeric order becomes
    // 0. "REQUIRED" is no state name, so the legacy flag decides and the field is still required.
    const FormField field = formFieldFromJson(Json::parse(
        R"({"id":"a","type":"Sparkline","label":"  ","required":true,"requiredness":"REQUIRED","options":[1],"order":"x"})"));
    EXPECT_EQ(field.type, FormFieldType::textInput);
    EXPECT_FALSE(field.label.has_value());
    EXPECT_FALSE(field.storedRequiredness.has_value());
    EXPECT_TRUE(field.required());
    EXPECT_EQ(field.options, Json::object());
    EXPECT_EQ(field.order, 0);

    const FormField checkbox = formFieldFromJson(Json::parse(R"({"id":"b","type":"checkbox"})"));
    EXPECT_EQ(checkbox.requiredness(), State::notApplicable);
}

}  // namespace
}  // namespace form_field_test
}  // namespace sk
