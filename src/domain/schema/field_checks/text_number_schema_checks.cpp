/*
 * Checks the stored limits, patterns and defaults of text and number fields. Both field types
 * gather problems from their own options first, then add those of the regex check and of the
 * default value, so the messages keep a fixed order. An option that does not read as a number
 * counts as absent here and takes no part in the comparisons.
 */
#include "domain/common/option_readers.h"
#include "domain/common/text_pattern.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/field_checks/field_schema_checks.h"

namespace sk {

QStringList regexSchemaProblems(const FormField& field) {
    // Compared with a JSON boolean, so a stored 1 or "true" leaves the filter off and the pattern
    // unchecked.
    if (field.option("regexFilterEnabled") != Json(true)) return {};
    const std::optional<QString> pattern = trimmedString(field.option("regexPattern"));
    if (!pattern) return {QStringLiteral("enables regex validation but has no regex pattern")};
    // Too long or not compiling: the pattern would never be usable at fill time.
    if (!isValidPattern(*pattern)) return {QStringLiteral("has an invalid regex pattern")};
    return {};
}

QStringList textInputSchemaProblems(const FormField& field, const Json& resolvedChoices) {
    QStringList problems;
    const std::optional<std::int64_t> minLength = asInt(field.option("minLength"));
    const std::optional<std::int64_t> maxLength = asInt(field.option("maxLength"));
    // A minimum of 0 is allowed but a maximum of 0 is not. Each test stands alone: a minimum of 5
    // with a maximum of 0 gives two messages, for the maximum and for the order.
    if (minLength && *minLength < 0) problems << QStringLiteral("has a negative minimum length");
    if (maxLength && *maxLength < 1) problems << QStringLiteral("must have a positive maximum length");
    if (minLength && maxLength && *maxLength < *minLength)
        problems << QStringLiteral("has minLength greater than maxLength");
    if (field.option("alphabetsOnly") == Json(true) && field.option("numbersOnly") == Json(true))
        problems << QStringLiteral("cannot enable both alphabetsOnly and numbersOnly");
    // A null list means the caller has no items to show, which is not the same as an empty group,
    // so only a list that was passed in can be reported as having no items.
    if (isGroupBackedTextInput(field)) {
        if (!textInputSuggestionSourceIdForField(field))
            problems << QStringLiteral("must reference a Group");
        else if (!resolvedChoices.is_null() && asStringList(resolvedChoices).isEmpty())
            problems << QStringLiteral("references a Group with no items");
    }
    if (field.defaultValue && !field.defaultValue->is_null() && !field.defaultValue->is_string())
        problems << QStringLiteral("has a non-string default value");
    problems << regexSchemaProblems(field);
    problems << defaultValueSchemaProblems(field);
    return problems;
}

QStringList numberSchemaProblems(const FormField& field) {
    QStringList problems;
    const std::optional<Json> min = asNum(field.option("min"));
    const std::optional<Json> max = asNum(field.option("max"));
    // The values stay JSON numbers and are compared as doubles; equal limits pass.
    if (min && max && min->get<double>() > max->get<double>())
        problems << QStringLiteral("has min greater than max");
    if (const std::optional<Json> step = asNum(field.option("step")); step && step->get<double>() <= 0)
        problems << QStringLiteral("must have a positive step value");
    problems << regexSchemaProblems(field);
    problems << defaultValueSchemaProblems(field);
    return problems;
}

}  // namespace sk
