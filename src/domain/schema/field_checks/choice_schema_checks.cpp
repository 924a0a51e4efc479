/*
 * Finds the problems in the options and default values of boolean, checkbox group, single choice
 * and dropdown fields. An empty list means that no problem was found. The caller passes in the
 * resolved choices, which are handed on to the shared default value check, while duplicates are
 * looked for in the field's own stored "choices". A dropdown backed by a group takes its own path,
 * because its items come from elsewhere.
 */
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/field_checks/field_schema_checks.h"
#include "domain/schema/field_value_normalization.h"

namespace sk {
namespace {

QStringList duplicateChoiceProblems(const FormField& field) {
    const QStringList duplicates = duplicateNormalizedChoices(field.option("choices"));
    if (duplicates.isEmpty()) return {};
    return {QStringLiteral("has duplicate choices: ") + duplicates.join(QStringLiteral(", "))};
}

const QString kRequiresOptions = QStringLiteral("requires options");

}  // namespace

// Compares trimmed texts, case-sensitively, and skips blank ones. Each repeated text is listed
// once, in the order in which the repeats turn up: ["A", "B", " B ", "A", "A"] gives ["B", "A"].
QStringList duplicateNormalizedChoices(const Json& value) {
    if (!value.is_array()) return {};
    QStringList seen;
    QStringList duplicates;
    for (const Json& item : value) {
        const QString text = trimUnicode(textForm(item));
        if (text.isEmpty()) continue;
        if (!seen.contains(text))
            seen << text;
        else if (!duplicates.contains(text))
            duplicates << text;
    }
    return duplicates;
}

QStringList booleanSchemaProblems(const FormField& field) {
    // A field without a default, or with a null one, passes; any other value has to be one that
    // asBool accepts.
    if (field.defaultValue && !field.defaultValue->is_null() && !asBool(*field.defaultValue))
        return {QStringLiteral("has a non-boolean default value")};
    return {};
}

QStringList checkboxGroupSchemaProblems(const FormField& field, const Json& resolvedChoices) {
    QStringList problems;
    // Unlike a single choice field, a group without options goes on to the remaining checks, so
    // all its problems are returned together.
    if (resolvedChoiceValues(field).isEmpty()) problems << kRequiresOptions;
    problems << duplicateChoiceProblems(field);
    const std::optional<std::int64_t> minSelections = asInt(field.option("minSelections"));
    const std::optional<std::int64_t> maxSelections = asInt(field.option("maxSelections"));
    if (minSelections && *minSelections < 0)
        problems << QStringLiteral("has a negative minimum selection count");
    if (maxSelections && *maxSelections < 0)
        problems << QStringLiteral("has a negative maximum selection count");
    // Equal limits are allowed and ask for an exact number. The signs are checked apart, so a
    // minimum of -1 with a maximum of -2 gives three problems.
    if (minSelections && maxSelections && *maxSelections < *minSelections)
        problems << QStringLiteral("has minSelections greater than maxSelections");
    problems << defaultValueSchemaProblems(field, resolvedChoices);
    return problems;
}

QStringList singleChoiceSchemaProblems(const FormField& field, const Json& resolvedChoices) {
    // Returns early: with no options, a complaint about the default would only repeat the same
    // cause.
    if (resolvedChoiceValues(field).isEmpty()) return {kRequiresOptions};
    return duplicateChoiceProblems(field) + defaultValueSchemaProblems(field, resolvedChoices);
}

QStringList dropdownSchemaProblems(const FormField& field, const Json& resolvedChoices) {
    if (!isGroupBackedDropdown(field)) {
        if (resolvedChoiceValues(field).isEmpty()) return {kRequiresOptions};
        return duplicateChoiceProblems(field) + defaultValueSchemaProblems(field, resolvedChoices);
    }
    QStringList problems;
    // Null choices mean that the group's items are not known here, which is different from a known
    // group with an empty list; only the latter is reported.
    if (!groupSourceIdForField(field))
        problems << QStringLiteral("must reference a Group");
    else if (!resolvedChoices.is_null() && asStringList(resolvedChoices).isEmpty())
        problems << QStringLiteral("references a Group with no items");
    // Without the group's items and without a snapshot of them there is nothing to hold the
    // default against; it is checked once the group is known.
    if (!resolvedChoices.is_null() || !snapshotChoiceValuesForField(field).isEmpty())
        problems << defaultValueSchemaProblems(field, resolvedChoices);
    return problems;
}

}  // namespace sk
