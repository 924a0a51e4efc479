/*
 * Works out which choices a field offers and where they come from. The classes dropdown is settled
 * first, then a dropdown tied to a group, and the field's own stored list serves the rest.
 */
#include "domain/schema/field_choice_resolution.h"

#include "domain/common/option_readers.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/choice_sources.h"

namespace sk {

QStringList dedupeChoices(const QStringList& values) {
    QStringList choices;
    for (const QString& value : values) {
        const QString choice = trimUnicode(value);
        // The repeat test runs on the trimmed text: " A", "A" and "a" give "A" and "a".
        if (!choice.isEmpty() && !choices.contains(choice)) choices.append(choice);
    }
    return choices;
}

FieldChoiceResolution resolveFieldChoiceResolution(const FormField& field, const QStringList& classChoices,
                                                   const std::optional<Group>& group) {
    if (field.type == FormFieldType::classesDropdown)
        return {dedupeChoices(QStringList{QStringLiteral("__no_class__")} + classChoices), false, false, {}};
    if (isGroupBackedDropdown(field)) {
        // A live group without items still counts as present and gives an empty list; only an
        // absent or deleted one falls back to the snapshot.
        if (group && !group->deletedAt) return {dedupeChoices(group->itemValues()), true, false, group->name};
        return {snapshotChoiceValuesForField(field), true, true,
                jsonString(field.option("optionSourceNameSnapshot"))};
    }
    // The stored choices read with the same trimming and repeat rule as dedupeChoices.
    return {normalizedChoices(field.option("choices")), false, false, {}};
}

}  // namespace sk
