/*
 * Checks the rules that judge what is typed or chosen in number, text, checkbox and radio fields.
 * Validators are built from a field's options and then called with a text; they answer with a
 * message, or with nullopt when the text is accepted. Separate helpers give the character class
 * for typing, the value a number input reports and the cleaned list of choices. The two table
 * tests share RuleCase and fieldOf, while the others build their fields directly.
 */
#include "ui/fields/field_input_rules.h"

#include "support/form_field_fixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace field_input_rules_test {
namespace {

using test::fieldWithOptions;

// One row of a rule table: a field described by its first three members, the text given to its
// validator and the expected answer. A message of nullopt means that the text is accepted.
struct RuleCase {
    const char* options;
    bool required;
    const char* label;  // empty: none
    const char* text;
    std::optional<QString> message;
};

// Reads the first character of the label, so a row must give "" and not a null pointer. An empty
// label leaves the field as the fixture made it, which lets rows check the names used in its
// place, such as "Number" or "Text Input".
FormField fieldOf(FormFieldType type, const RuleCase& row) {
    FormField field = fieldWithOptions(type, row.options);
    field.setRequired(row.required);
    if (*row.label) field.label = QString::fromUtf8(row.label);
    return field;
}

// Names the row in a failure, since all rows of a table share one expectation line.
std::string caseText(const RuleCase& row) { return std::string(row.options) + " on \"" + row.text + "\""; }

TEST(FieldInputRules, NumberRulesGiveTheFirstFailure) {
    for (const RuleCase& row : {
             // The bounds are inclusive: 10 passes with a maximum of 10, and 11 fails. An empty
             // text passes unless the field is required. A bound is printed as the options write
             // it, so 1 and 1.0 give different messages. Whole-number and sign rules look at the
             // value: "3.0" counts as whole, and "-0" is not negative.
             RuleCase{R"({"min":1,"max":10})", false, "", "0", QString("Value must be greater than or equal to 1.")},
             RuleCase{R"({"min":1,"max":10})", false, "", "10", std::nullopt},
             RuleCase{R"({"min":1,"max":10})", false, "", "11", QString("Value must be less than or equal to 10.")},
             RuleCase{R"({"min":1,"max":10})", false, "", "", std::nullopt},
             RuleCase{R"({"min":1,"max":10})", true, "", "", QString("This field cannot be empty.")},
             RuleCase{R"({"min":1.0})", false, "", "0", QString("Value must be greater than or equal to 1.0.")},
             RuleCase{R"({})", false, "", "1.2.3", QString("Value must be numeric.")},
             RuleCase{R"({"noDecimals":true,"noNegative":true})", false, "Score", "3.5", QString("Score must be a whole number")},
             RuleCase{R"({"noDecimals":true,"noNegative":true})", false, "Score", "3.0", std::nullopt},
             RuleCase{R"({"noDecimals":true,"noNegative":true})", false, "Score", "-0", std::nullopt},
             RuleCase{R"({"noDecimals":true,"noNegative":true})", false, "Score", "-1", QString("Score cannot be negative")},
             RuleCase{R"({"noNegative":true})", false, "", "-2", QString("Number cannot be negative")},
             RuleCase{R"({"regexPattern":"^[0-9]{2}$","regexFilterEnabled":true})", false, "", "123", QString("Invalid format")},
         }) {
        EXPECT_EQ(numberValidatorFor(fieldOf(FormFieldType::number, row))(row.text), row.message) << caseText(row);
    }
}

TEST(FieldInputRules, TextRulesGiveTheFirstFailure) {
    for (const RuleCase& row : {
             // A broken pattern is reported even for an empty text. Two blanks break both required
             // and the minimum length of 3, and the required message comes first. The letter and
             // digit options widen each other when both are on: "Ali 2" fails with letters alone
             // but passes with both, while the hyphen in "Ali-2" still fails.
             RuleCase{R"({"regexPattern":"^[A-Z]{3}$","regexFilterEnabled":true})", false, "", "abc", QString("Invalid format")},
             RuleCase{R"({"regexPattern":"^[A-Z]{3}$","regexFilterEnabled":true})", false, "", "ABC", std::nullopt},
             RuleCase{R"({"regexPattern":"(","regexFilterEnabled":true})", false, "", "", QString("Invalid regex pattern")},
             RuleCase{R"({"regexPattern":"(","regexFilterEnabled":true})", false, "", "abc", QString("Invalid regex pattern")},
             RuleCase{R"({"minLength":3})", false, "", "ab", QString("Value must have a length greater than or equal to 3.")},
             RuleCase{R"({"maxLength":5})", false, "", "abcdef", QString("Value must have a length less than or equal to 5.")},
             RuleCase{R"({"minLength":3})", true, "", "  ", QString("This field cannot be empty.")},
             RuleCase{R"({"alphabetsOnly":true})", false, "Name", "Ali 2", QString("Name must contain letters only")},
             RuleCase{R"({"numbersOnly":true})", false, "", "12a", QString("Text Input must contain digits only")},
             RuleCase{R"({"alphabetsOnly":true,"numbersOnly":true})", false, "Code", "Ali 2", std::nullopt},
             RuleCase{R"({"alphabetsOnly":true,"numbersOnly":true})", false, "Code", "Ali-2",
                      QString("Code must contain letters or digits only")},
         }) {
        const std::optional<FieldTextValidator> validator = textValidatorFor(fieldOf(FormFieldType::textInput, row));
        // Stops before the optional is dereferenced below; a text field without active rules has
        // no validator.
        ASSERT_TRUE(validator) << caseText(row);
        EXPECT_EQ((*validator)(row.text), row.message) << caseText(row);
    }
}

TEST(FieldInputRules, APatternIsIgnoredUntilItsFilterIsOnAndATextWithoutRulesHasNoValidator) {
    EXPECT_FALSE(textValidatorFor(fieldWithOptions(FormFieldType::textInput, R"({"regexPattern":"^[A-Z]{3}$"})")));
    EXPECT_FALSE(textValidatorFor(fieldWithOptions(FormFieldType::textInput, R"({"alphabetsOnly":"true"})")))
        << "only the boolean true counts";
}

TEST(FieldInputRules, APatternThatRunsIntoTheEnginesLimitsIsInvalid) {
    const FormField field =
        fieldWithOptions(FormFieldType::textInput, R"({"regexPattern":"^(a+)+$","regexFilterEnabled":true})");
    // These 30,000 letters would match the pattern, so it is the length that is refused, and with
    // the message for a bad pattern rather than "Invalid format".
    EXPECT_EQ(patternRuleMessage(field, QString(30000, 'a')), QString("Invalid regex pattern"))
        << "a text beyond the cap never reaches the engine";
}

TEST(FieldInputRules, CharacterFiltersFollowTheOptions) {
    struct Case {
        const char* options;
        QString number;
    };
    // The minus sign stays unless noNegative is set, and the point stays unless noDecimals or
    // wholeNumbersOnly is set. A minus placed first in the brackets is a literal character, not a
    // range.
    for (const Case& row : {Case{R"({"noNegative":true,"noDecimals":true})", "[0-9]"},
                            Case{R"({"noNegative":true,"wholeNumbersOnly":true})", "[0-9]"},
                            Case{R"({"noNegative":true})", "[0-9\\.]"},
                            Case{R"({"noDecimals":true})", "[-0-9]"},
                            Case{R"({"wholeNumbersOnly":true})", "[-0-9]"},
                            Case{R"({})", "[-0-9\\.]"}}) {
        EXPECT_EQ(numberInputCharacterClass(fieldWithOptions(FormFieldType::number, row.options)), row.number)
            << row.options;
    }
    // Both options together also admit whitespace, which digits alone do not.
    EXPECT_EQ(textInputCharacterClass(fieldWithOptions(FormFieldType::textInput, R"({"alphabetsOnly":true,"numbersOnly":true})")),
              QString("[A-Za-z0-9\\s]"));
    EXPECT_EQ(textInputCharacterClass(fieldWithOptions(FormFieldType::textInput, R"({"numbersOnly":true})")), QString("[0-9]"));
    EXPECT_FALSE(textInputCharacterClass(fieldWithOptions(FormFieldType::textInput, R"({})")));
}

TEST(FieldInputRules, ANumberInputReportsNumbersWhereTheTextReadsAsOne) {
    EXPECT_EQ(numberInputReportedValue(""), std::nullopt);
    EXPECT_EQ(numberInputReportedValue("  "), std::nullopt);
    // Reported as a number, "007" loses its leading zeros.
    EXPECT_EQ(numberInputReportedValue("007"), Json(7));
    EXPECT_EQ(numberInputReportedValue(" 2.5 "), Json(2.5));
    // Text that is not a number yet, such as a lone minus, is reported as a string, so a
    // half-typed entry is not lost.
    EXPECT_EQ(numberInputReportedValue("-"), Json("-"));
    EXPECT_EQ(numberInputReportedValue("1.2.3"), Json("1.2.3"));
}

TEST(FieldInputRules, ChoicesAreTrimmedWithoutBlanksAndExactRepeats) {
    // Trimming comes before the comparison, so " A " repeats "A" and is dropped along with the
    // blank. Case counts, so "B" and "b" both stay, in their given order.
    EXPECT_EQ(fieldChoiceList(fieldWithOptions(FormFieldType::checkboxGroup, R"({"choices":["A"," A ","","B","b"]})")),
              QStringList({"A", "B", "b"}));
    EXPECT_TRUE(fieldChoiceList(fieldWithOptions(FormFieldType::checkboxGroup, R"({})")).isEmpty());
}

TEST(FieldInputRules, CheckboxGroupSelectionsAreCounted) {
    FormField fruits = fieldWithOptions(FormFieldType::checkboxGroup, R"({"minSelections":2,"maxSelections":3})");
    fruits.label = "Fruits";
    EXPECT_EQ(checkboxGroupRuleMessage(fruits, {"a", "b", "c", "d"}), QString("Fruits allows at most 3 selections"));
    // The minimum applies to an empty selection even though this field is not required.
    EXPECT_EQ(checkboxGroupRuleMessage(fruits, {}), QString("Fruits requires at least 2 selections"));
    EXPECT_EQ(checkboxGroupRuleMessage(fruits, {"a", "b"}), std::nullopt);
    FormField unlabelled = fieldWithOptions(FormFieldType::checkboxGroup, R"({})");
    unlabelled.setRequired(true);
    EXPECT_EQ(checkboxGroupRuleMessage(unlabelled, {}), QString("Checkbox Group is required"));
}

TEST(FieldInputRules, ARadioChoiceMustBeAmongTheChoices) {
    FormField field = fieldWithOptions(FormFieldType::radioGroup, R"({})");
    field.setRequired(true);
    field.label = "House";
    EXPECT_EQ(singleChoiceRuleMessage(field, {"Red", "Blue"}, std::nullopt), QString("House is required"));
    // The allowed choices come from the argument, as the field's own options are empty here. A
    // value outside them is refused even though something was chosen.
    EXPECT_EQ(singleChoiceRuleMessage(field, {"Red", "Blue"}, QString("Green")), QString("Please choose a valid option"));
    EXPECT_EQ(singleChoiceRuleMessage(field, {"Red", "Blue"}, QString("Red")), std::nullopt);
}

}  // namespace
}  // namespace field_input_rules_test
}  // namespace sk
