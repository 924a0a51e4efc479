/*
 * Decides whether one submitted answer may be stored, and words the refusal when it may not. The
 * entry point at the end fills in the starting value for a null answer, settles missing answers,
 * and hands the rest to a check chosen by the field's type. The checks share one convention: an
 * empty result means the value passed, a text is the error to show, and the first text found ends
 * the run. A fields list loops back, sending each row through the entry point as a field of its
 * own. Nothing is kept between calls, and the value itself is never changed.
 */
#include "domain/schema/field_value_validation.h"

#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/text_pattern.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/field_option_values.h"
#include "domain/schema/field_value_normalization.h"
#include "domain/schema/fields_list/fields_list_config.h"
#include "domain/schema/selector_runtime_fields.h"

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

using Error = std::optional<QString>;

// Text is judged by its content alone and a list by its length alone. A list such as [""]
// therefore counts as present here, and only the normalisation at the end of the validation can
// find it empty. An empty object is present too.
bool isMissingSubmissionValue(const std::optional<Json>& value) {
    if (!value || value->is_null()) return true;
    if (const auto text = jsonString(*value)) return isBlank(*text);
    return value->is_array() && value->empty();
}

// The type outranks the flag: a field that still carries a required flag but whose type cannot be
// required is treated as optional.
bool usesRequiredSubmissionConstraint(const FormField& field) {
    return field.required() && canBeRequired(field.type);
}

// The callback is tested before the call because calling an empty std::function throws. A callback
// that is set may still decline by returning nothing, and then the built-in text is used as well.
QString messageOr(const FieldMessage& message, const QString& name, const QString& builtIn) {
    if (message) {
        if (std::optional<QString> text = message(name)) return *text;
    }
    return builtIn;
}

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// -1, 0 or 1 as a is below, equal to or above b; both are JSON numbers.
int compareNumbers(const Json& a, const Json& b) {
    // Two integers are compared as integers because a double holds only 53 bits exactly:
    // 9007199254740993 and 9007199254740992 would come out equal as doubles.
    if (a.is_number_integer() && b.is_number_integer()) {
        const auto x = a.get<std::int64_t>();
        const auto y = b.get<std::int64_t>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A mixed pair is compared as doubles, so 3 and 3.0 are equal.
    const double x = a.get<double>();
    const double y = b.get<double>();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// ECMAScript "\s": the Unicode spaces and line ends and U+FEFF, but not U+0085, which is no
// white space there.
bool isPatternWhiteSpace(QChar c) { return c.unicode() != 0x85 && isUnicodeWhiteSpace(c.unicode()); }

bool isAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The last check of both text and number fields, so a length or range error is reported before a
// pattern error. The option must be a real true; anything else switches the rule off, whatever
// pattern is stored.
Error validateRegexRule(const FormField& field, const QString& name, const QString& text,
                        const FieldValidationMessages& messages) {
    if (!isTrueBoolean(field.option("regexFilterEnabled"))) return std::nullopt;
    const QString invalid =
        messageOr(messages.regexPatternInvalid, name, QStringLiteral("Invalid regex pattern"));
    const std::optional<QString> pattern = trimmedString(field.option("regexPattern"));
    // The filter is on but has no usable pattern. That refuses every value, instead of silently
    // accepting all of them.
    if (!pattern) return invalid;
    switch (searchPattern(*pattern, text)) {
        case PatternSearch::found:
            return std::nullopt;
        case PatternSearch::notFound:
            return messageOr(messages.regexMismatch, name, QStringLiteral("Invalid format"));
        // Leaves the switch for the final return, so a pattern the engine rejects gives the same
        // text as a blank one.
        case PatternSearch::invalid:
            break;
    }
    return invalid;
}

// The checks run from length to characters to pattern, and the first failure hides the later ones.
// Lengths count UTF-16 units, as QString::size() does, so an emoji outside the basic plane counts
// as 2.
Error validateTextInput(const FormField& field, const QString& name, const Json& value,
                        const FieldValidationMessages& messages) {
    const QString text = textForm(value);
    // The call to arg() binds tighter than the +, so it fills only the literal; a field name that
    // itself contains "%1" stays as it is. The same holds for the other messages built this way.
    if (const auto min = asInt(field.option("minLength")); min && text.size() < *min)
        return name + QStringLiteral(" must be at least %1 characters").arg(*min);
    if (const auto max = asInt(field.option("maxLength")); max && text.size() > *max)
        return name + QStringLiteral(" must be at most %1 characters").arg(*max);
    // White space is allowed between the letters, but letters are A to Z in either case only: "Ann
    // Lee" passes, "René" does not.
    if (isTrueBoolean(field.option("alphabetsOnly")) && !std::all_of(text.begin(), text.end(), [](QChar c) {
            return isAsciiLetter(c) || isPatternWhiteSpace(c);
        }))
        return name + QStringLiteral(" must contain letters only");
    // Unlike the letters rule this one allows no white space, and a sign or a decimal point fails
    // too: "007" passes, "-7" and "1.5" do not.
    if (isTrueBoolean(field.option("numbersOnly")) && !std::all_of(text.begin(), text.end(), isAsciiDigit))
        return name + QStringLiteral(" must contain digits only");
    return validateRegexRule(field, name, text, messages);
}

// Every later check works on the number that asNum reads, except the pattern, which looks at text.
// Both bounds are inclusive, and a bound that does not read as a number is skipped.
Error validateNumber(const FormField& field, const QString& name, const Json& value,
                     const FieldValidationMessages& messages) {
    const std::optional<Json> number = asNum(value);
    if (!number) return name + QStringLiteral(" must be a valid number");
    if (const auto min = asNum(field.option("min")); min && compareNumbers(*number, *min) < 0)
        return name + QStringLiteral(" must be at least ") + textForm(*min);
    if (const auto max = asNum(field.option("max")); max && compareNumbers(*number, *max) > 0)
        return name + QStringLiteral(" must be at most ") + textForm(*max);
    // Tests for a fraction and not for the JSON type: 3.0 equals its truncation and passes, 3.5
    // truncates to 3 and fails. Integers skip the test.
    if ((isTrueBoolean(field.option("noDecimals")) || isTrueBoolean(field.option("wholeNumbersOnly"))) &&
        number->is_number_float() && std::trunc(number->get<double>()) != number->get<double>())
        return name + QStringLiteral(" must be a whole number");
    // Zero passes, and so does -0.0, which compares equal to 0.
    if (isTrueBoolean(field.option("noNegative")) && compareNumbers(*number, Json(0)) < 0)
        return name + QStringLiteral(" cannot be negative");
    // The pattern is matched against the text form of the value as submitted, not of the number
    // parsed from it.
    return validateRegexRule(field, name, textForm(value), messages);
}

// One unknown entry refuses the whole selection, and the error names the field, not the entry. An
// empty selection passes, as all_of is true for no elements.
Error unsupportedSelections(const QString& name, const QStringList& selections, const QStringList& choices) {
    const bool allKnown = std::all_of(selections.begin(), selections.end(),
                                      [&](const QString& item) { return choices.contains(item); });
    if (allKnown) return std::nullopt;
    return QStringLiteral("Field ") + quoted(name) + QStringLiteral(" contains unsupported selections");
}

// Membership is checked before the counts, so an unknown choice is reported even when the number
// of selections is wrong as well.
Error validateCheckboxGroup(const FormField& field, const QString& name, const Json& value,
                            const Json& resolvedChoices) {
    const QStringList selections = asStringList(value);
    if (Error error = unsupportedSelections(name, selections, resolvedChoiceValues(field, resolvedChoices)))
        return error;
    // With a minimum of 2 and a maximum of 3, two or three selections pass, one or four fail. An
    // empty list has already been settled as missing, so a minimum does not force an answer on an
    // optional field.
    if (const auto min = asInt(field.option("minSelections")); min && selections.size() < *min)
        return name + QStringLiteral(" requires at least %1 selections").arg(*min);
    if (const auto max = asInt(field.option("maxSelections")); max && selections.size() > *max)
        return name + QStringLiteral(" allows at most %1 selections").arg(*max);
    return std::nullopt;
}

// The value is trimmed before the lookup. A value that gives no text at all gets the same error as
// an unknown choice.
Error validateSingleChoice(const FormField& field, const QString& name, const Json& value,
                           const Json& resolvedChoices) {
    const std::optional<QString> choice = trimmedString(value);
    if (choice && resolvedChoiceValues(field, resolvedChoices).contains(*choice)) return std::nullopt;
    return QStringLiteral("Field ") + quoted(name) +
           QStringLiteral(" must use one of its configured choices");
}

// Both ends of the range are allowed. Only the range is checked here, not whether the value falls
// on a step.
Error validateSlider(const FormField& field, const QString& name, const Json& value) {
    const std::optional<double> number = asDouble(value);
    if (!number) return name + QStringLiteral(" must be a valid slider value");
    const double min = sliderMin(field);
    const double max = sliderMax(field);
    if (*number < min || *number > max)
        return name + QStringLiteral(" must be between ") + realTextForm(min) + QStringLiteral(" and ") +
               realTextForm(max);
    return std::nullopt;
}

// Checks the answers row by row in configuration order and stops at the first row that fails. Only
// the values are looked at; row notes and input states are not validated.
Error validateFieldsListRows(const FormField& field, const QString& name, const Json& value,
                             const FieldValidationMessages& messages, const QTimeZone& localZone) {
    const auto read = extractFieldsListFieldConfig(field.options);
    // Options that cannot be read are the schema validation's to report; there are no rows here.
    if (!read.isSuccess()) return std::nullopt;
    const FieldsListFieldConfig& config = read.getOrThrow();
    // Synchronising first means that answers of removed rows cannot cause an error, and that a row
    // without an entry is checked with the row default when there is one.
    const FieldsListValuePayload payload =
        synchronizeFieldsListValuePayload(config, extractFieldsListValuePayload(value));
    // One field serves all rows, since they share the slot type and settings; only the value and
    // the messages differ from row to row.
    const FormField rowField = buildFieldsListRuntimeField(config);

    for (const FieldsListItem& item : config.items) {
        const QString trimmedLabel = trimUnicode(item.label);
        const QString rowLabel = trimmedLabel.isEmpty() ? name : trimmedLabel;
        // The required callback starts unset and is wrapped only if the caller gave one. Wrapping
        // an unset callback would give a set one, which messageOr would call, and the inner call
        // would throw.
        FieldValidationMessages rowMessages{{}, messages.regexMismatch, messages.regexPatternInvalid};
        if (messages.required) {
            // The wrapper ignores the name it is given and passes the row's label, so the user
            // learns which row is empty. It captures copies of the callback and the label.
            rowMessages.required = [required = messages.required, rowLabel](const QString&) {
                return required(rowLabel);
            };
        }
        const Json& rowValues = payload.valuesByItemId;
        const auto found = rowValues.find(item.id.toStdString());
        // A row without an entry is passed on as null, which the validation takes as "use the
        // starting value of the row field".
        const Json rowValue = found == rowValues.end() ? Json() : *found;
        if (Error error =
                validateFormFieldSubmissionValue(rowField, rowValue, Json(), rowMessages, localZone))
            return error;
    }
    return std::nullopt;
}

// Expects a value that is not missing; the caller has settled null, blank text and empty lists
// before.
Error validatePresentValue(const FormField& field, const QString& name, const Json& value,
                           const Json& resolvedChoices, const FieldValidationMessages& messages,
                           const QTimeZone& localZone) {
    // Dates and times count as valid exactly when the normalisation can store them, so the two
    // cannot disagree. As a lambda it runs only for the types that call it.
    const auto normalizesToNothing = [&] {
        return !normalizeFieldValueForPersistence(field, value, resolvedChoices, localZone).has_value();
    };
    switch (field.type) {
        case FormFieldType::textInput:
            return validateTextInput(field, name, value, messages);
        case FormFieldType::number:
            return validateNumber(field, name, value, messages);
        case FormFieldType::checkboxGroup:
            return validateCheckboxGroup(field, name, value, resolvedChoices);
        case FormFieldType::radioGroup:
            return validateSingleChoice(field, name, value, resolvedChoices);
        case FormFieldType::dropdown:
            // A dropdown with several choices is checked for membership only; the selection limits
            // of checkbox groups are not applied to it.
            if (fieldAllowsMultiChoice(field))
                return unsupportedSelections(name, asStringList(value),
                                             resolvedChoiceValues(field, resolvedChoices));
            return validateSingleChoice(field, name, value, resolvedChoices);
        case FormFieldType::date:
            if (normalizesToNothing()) return name + QStringLiteral(" must be a valid date");
            return std::nullopt;
        case FormFieldType::time:
            if (normalizesToNothing()) return name + QStringLiteral(" must be a valid time");
            return std::nullopt;
        case FormFieldType::dateTime:
            if (normalizesToNothing()) return name + QStringLiteral(" must be a valid date and time");
            return std::nullopt;
        case FormFieldType::rating: {
            const int max = ratingMax(field);
            const auto stars = asInt(value);
            // Zero stars is a valid answer. With a maximum of 5, 0 to 5 pass, while -1 and 6 fail.
            if (!stars || *stars < 0 || *stars > max)
                return name + QStringLiteral(" must be between 0 and %1").arg(max);
            return std::nullopt;
        }
        case FormFieldType::slider:
            return validateSlider(field, name, value);
        case FormFieldType::image:
        case FormFieldType::file:
        case FormFieldType::fileAndImages:
            // Only the number of attachments is limited, and only when "maxCount" reads as an
            // integer.
            if (const auto max = asInt(field.option("maxCount")); max && asStringList(value).size() > *max)
                return name + QStringLiteral(" allows at most %1 attachments").arg(*max);
            return std::nullopt;
        case FormFieldType::fieldsList:
            return validateFieldsListRows(field, name, value, messages, localZone);
        // The other types have no check of their own, but a required one can still be refused
        // afterwards if its value would be stored as nothing.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<QString> validateFormFieldSubmissionValue(const FormField& field, const Json& value,
                                                        const Json& resolvedChoices,
                                                        const FieldValidationMessages& messages,
                                                        const QTimeZone& localZone) {
    // Only null is replaced. Blank text or an empty list is an answer the user cleared, so the
    // starting value does not come back and a required field fails.
    const std::optional<Json> submitted =
        value.is_null() ? configuredInitialValueForField(field, resolvedChoices, localZone) : value;
    const QString name = fieldName(field);
    const bool required = usesRequiredSubmissionConstraint(field);
    const auto requiredError = [&] {
        return messageOr(messages.required, name, name + QStringLiteral(" is required"));
    };

    if (isMissingSubmissionValue(submitted)) {
        if (required) return requiredError();
        return std::nullopt;
    }
    // The dereference relies on the test above, which returns for an empty optional. Required is
    // tested first in the condition further down, so optional fields skip that normalisation.
    if (Error error = validatePresentValue(field, name, *submitted, resolvedChoices, messages, localZone))
        return error;
    // A value that passes but would be stored as nothing (a list of blank selections) leaves a
    // required field empty.
    if (required && isMissingSubmissionValue(
                        normalizeFieldValueForPersistence(field, *submitted, resolvedChoices, localZone)))
        return requiredError();
    return std::nullopt;
}

}  // namespace sk
