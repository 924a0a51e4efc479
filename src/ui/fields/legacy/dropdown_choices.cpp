/*
 * Turns a dropdown field, its stored value and the live lists into the plain data a dropdown
 * control draws. resolveDropdownView leads: it looks up the linked group, has the choices
 * resolved, then either stops at the missing-group shape or goes on from a start value through
 * normalization to the selection, its labels and the shape. The choices have to come first, since
 * the default, the normalization and the first-option fallback all work on them. No state is kept
 * between calls, so a caller resolves again whenever an input changes.
 */
#include "ui/fields/legacy/dropdown_choices.h"

#include "domain/common/option_readers.h"
#include "domain/schema/choice_sources.h"
#include "domain/schema/field_choice_resolution.h"
#include "domain/schema/field_option_values.h"
#include "domain/schema/field_value_normalization.h"

#include <QCoreApplication>

#include <algorithm>

namespace sk {
namespace {

const QString kNoClass = QStringLiteral("__no_class__");

// The linked group as the shared lists tell it; none when they do not hold it (or it has no id).
// `known` is false while the lists have not arrived.
std::optional<Group> linkedGroup(const FormField& field, const AsyncValue<std::vector<Group>>& groups, bool& known) {
    const std::optional<QString> id = groupSourceIdForField(field);
    // A field without a group id has nothing to wait for, so it counts as known even while the
    // lists load.
    known = !id || groups.hasData();
    if (!id || !groups.hasData()) return std::nullopt;
    const std::vector<Group>& list = groups.data();
    const auto found = std::find_if(list.begin(), list.end(), [&](const Group& group) { return group.id == *id; });
    return found == list.end() ? std::nullopt : std::optional<Group>(*found);
}

Json choiceList(const QStringList& choices) {
    Json list = Json::array();
    for (const QString& choice : choices) list.push_back(toJson(choice));
    return list;
}

// A multi-choice field reads an array, and anything else selects nothing; a single-choice field
// reads one text and gives at most one entry.
QStringList selectedValues(const FormField& field, const std::optional<Json>& normalized, const QStringList& choices) {
    QStringList selected;
    if (normalized && fieldAllowsMultiChoice(field)) {
        if (normalized->is_array())
            for (const Json& item : *normalized)
                if (std::optional<QString> text = jsonString(item)) selected.append(*text);
    } else if (normalized) {
        if (std::optional<QString> text = jsonString(*normalized); text && !text->isEmpty()) selected.append(*text);
    }
    // Blank entries go before the emptiness test, so a stored [""] counts as no selection and can
    // still get the first option.
    selected.removeAll(QString());
    // With choices A and B and nothing stored, this selects A, but in the view only: no change is
    // reported from here.
    if (selected.isEmpty() && isTrueBoolean(field.option("firstOptionDefault")) && !choices.isEmpty())
        selected.append(choices.first());
    return selected;
}

}  // namespace

QStringList classChoiceNames(const AsyncValue<std::vector<ClassGroup>>& classes) {
    QStringList names;
    if (!classes.hasData()) return names;
    for (const ClassGroup& item : classes.data()) {
        if (item.archived || item.deletedAt) continue;
        // Trimmed before the sort, so " Beta" is placed as "Beta".
        const QString name = item.name.trimmed();
        if (!name.isEmpty()) names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QString dropdownChoiceLabel(const QString& choice) {
    return choice == kNoClass ? QCoreApplication::translate("FieldDropdownInput", "No Class") : choice;
}

DropdownView resolveDropdownView(const FormField& field, const std::optional<Json>& value, FieldDisplayMode mode,
                                 const AsyncValue<std::vector<ClassGroup>>& classes,
                                 const AsyncValue<std::vector<Group>>& groups) {
    bool groupKnown = true;
    const std::optional<Group> group = linkedGroup(field, groups, groupKnown);
    // Class names are gathered for a classes dropdown only; other types pass an empty list.
    const FieldChoiceResolution resolution =
        resolveFieldChoiceResolution(field, field.type == FormFieldType::classesDropdown ? classChoiceNames(classes)
                                                                                         : QStringList(),
                                     group);
    DropdownView view;
    view.choices = resolution.choices;
    const bool readOnly = mode == FieldDisplayMode::locked || mode == FieldDisplayMode::readOnly ||
                          isClassesDropdownLinkedToClassSelector(field);
    // In readOnly mode a missing group still falls through to the box, so the stored answer stays
    // readable; a locked field gets the notice. The early return leaves selected, hint and
    // displayText empty.
    if (resolution.isGroupBacked && resolution.isGroupMissing && groupKnown && mode != FieldDisplayMode::readOnly) {
        view.shape = DropdownView::Shape::missingGroup;
        view.missingGroupName = resolution.optionSourceNameSnapshot;
        return view;
    }
    const Json resolved = choiceList(view.choices);
    // A JSON null counts as no value, so the field's configured default takes over.
    const std::optional<Json> start = value && !value->is_null() ? value : configuredInitialValueForField(field, resolved);
    const std::optional<Json> normalized =
        start ? normalizeFieldValueForPersistence(field, *start, resolved) : std::nullopt;
    view.selected = selectedValues(field, normalized, view.choices);
    QStringList labels;
    for (const QString& choice : view.selected) labels.append(dropdownChoiceLabel(choice));
    view.displayText = labels.join(fieldValueSeparator(field));
    if (!isTrueBoolean(field.option("firstOptionDefault")))
        view.hint = jsonString(field.option("dropdownHint")).value_or(QString());
    // The read-only test comes first, so a locked multi-choice field gets the box and not the
    // dialog.
    view.shape = readOnly                        ? DropdownView::Shape::readOnly
                 : fieldAllowsMultiChoice(field) ? DropdownView::Shape::multi
                                                 : DropdownView::Shape::single;
    return view;
}

}  // namespace sk
