/*
 * Takes the field list by value, edits that copy and hands it back, so the caller's list stays as
 * it was until the result is stored. A change to one field can touch others, so most edits finish
 * with shared passes over the whole list: positions are renumbered, links of classes dropdowns are
 * dropped once no Class Selector is left, and statistics fields are bound again. Requiredness also
 * travels between the Class Selector and its linked dropdowns, in both directions, before those
 * last passes run. No state is kept between calls.
 */
#include "features/builder/builder_field_operations.h"

#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/class_selector/legacy_slots.h"
#include "domain/schema/field_value_normalization.h"
#include "domain/schema/fields_list/fields_list_config.h"
#include "domain/schema/statistics/statistics_field_config.h"
#include "domain/schema/statistics/statistics_sources.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sk::builder_fields {
namespace {

constexpr const char* kLinkToClassSelector = "linkToClassSelector";

// The size itself is not valid here; operations that accept a place after the last field check for
// it themselves.
bool validIndex(const QList<FormField>& fields, qsizetype index) { return index >= 0 && index < fields.size(); }

Json twoChoices() { return Json::array({"Option 1", "Option 2"}); }

// A Class Selector still in the slot format gives false, so it takes no part in the requiredness
// flow or the records compiler check.
bool isCurrentClassSelector(const FormField& field) {
    return field.type == FormFieldType::classSelector && isClassSelectorV3Options(field.options);
}

// The format is tested first, so the configuration is read only from options in the current
// format.
bool compilesRecords(const FormField& field) {
    return isCurrentClassSelector(field) && extractClassSelectorFieldConfig(field.options).recordsCompiler.enabled;
}

bool isLinkedClassesDropdown(const FormField& field) {
    return field.type == FormFieldType::classesDropdown && isClassesDropdownLinkedToClassSelector(field);
}

// The steps every edit of one field ends with.
QList<FormField> resynchronised(QList<FormField> fields) {
    // Links go first: syncStatisticsFields takes its sources from the list it receives, so it must
    // see the dropdowns as they are after unlinking.
    return syncStatisticsFields(synchronizeClassesDropdownLinks(std::move(fields)));
}

}  // namespace

Json defaultOptionsForType(FormFieldType type) {
    switch (type) {
        case FormFieldType::checkboxGroup:
        case FormFieldType::radioGroup: return Json{{"choices", twoChoices()}};
        case FormFieldType::dropdown:
            return Json{{"choices", twoChoices()}, {"optionSourceType", "manual"}, {"separator", ", "}};
        // Both keys carry the same star count; change them together.
        case FormFieldType::rating: return Json{{"maxRating", 5}, {"maxStars", 5}};
        case FormFieldType::slider: return Json{{"min", 0.0}, {"max", 100.0}, {"step", 10.0}};
        case FormFieldType::fileAndImages:
            return Json{{"maxCount", 1},           {"compressed", true},      {"allowedExtensions", Json::array({"pdf"})},
                        {"defaultAttachments", Json::array()}, {"allowDefaultEdits", true}, {"cameraCapture", false},
                        {"captionsEnabled", false}};
        case FormFieldType::divider: return Json{{"thickness", 1.0}, {"alignment", "center"}, {"color", "#FFFFFF"}};
        case FormFieldType::spacer: return Json{{"height", 20}};
        case FormFieldType::classSelector: return ClassSelectorFieldConfig{}.toMap();
        case FormFieldType::fieldsList: return FieldsListFieldConfig{}.toMap();
        case FormFieldType::statistics: return StatisticsFieldConfig{}.normalized().toMap();
        case FormFieldType::classesDropdown: return Json{{"separator", ", "}};
        // An empty object rather than null, so the options of a new field are a map for every
        // type.
        default: return Json::object();
    }
}

// The order is stored as given and not checked against a list; insertField overwrites it with the
// real position.
FormField createDefaultField(const QString& id, FormFieldType type, qsizetype order) {
    FormField field;
    field.id = id;
    field.type = type;
    field.options = defaultOptionsForType(type);
    field.order = order;
    field.setRequired(false);
    return field;
}

// The result lies between 0 and the size, so it can go straight to insertField. With four fields
// and the anchor at position 1 it is 2; an anchor deleted in the meantime gives 4, the end.
qsizetype resolveInsertionIndex(const QList<FormField>& fields, const std::optional<QString>& anchorFieldId) {
    if (fields.isEmpty()) return 0;
    if (!anchorFieldId) return fields.size();
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i].id == *anchorFieldId) return i + 1;
    return fields.size();
}

std::optional<QString> nearestFieldToCentre(const QList<LaidOutField>& cards, double viewportCentre) {
    std::optional<QString> nearest;
    double best = std::numeric_limits<double>::infinity();
    for (const LaidOutField& card : cards) {
        const double distance = std::abs(card.centre - viewportCentre);
        // Strictly less, so an equal distance does not replace the earlier card: centres 100 and
        // 300 with a viewport centre of 200 are both 100 away, and the first stays. Starting from
        // infinity lets the first card with a finite distance win.
        if (distance < best) {
            best = distance;
            nearest = card.fieldId;
        }
    }
    return nearest;
}

bool hasClassSelectorField(const QList<FormField>& fields) {
    for (const FormField& field : fields)
        if (field.type == FormFieldType::classSelector) return true;
    return false;
}

// Position alone decides; the order values the fields come with are ignored. Call it after the
// list has its final sequence.
QList<FormField> updateFieldOrders(QList<FormField> fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) fields[i].order = i;
    return fields;
}

QList<FormField> syncStatisticsFields(QList<FormField> fields) {
    // Keeps the list as it was on entry, so each statistics field is matched against the same
    // sources and not against a list the loop has partly rewritten. The copy is cheap, as QList
    // shares its data until one side is written.
    const QList<FormField> sources = fields;
    for (FormField& field : fields) {
        if (field.type != FormFieldType::statistics) continue;
        const auto config = extractStatisticsFieldConfig(field.options);
        if (!config.isSuccess()) continue;
        const auto synced = synchronizeStatisticsFieldConfig(sources, config.value(), field.id);
        // When synchronizing fails, the old options stay, just as with a configuration that could
        // not be read.
        if (synced.isSuccess()) field.options = synced.value().toMap();
    }
    return fields;
}

QList<FormField> synchronizeClassesDropdownLinks(QList<FormField> fields) {
    // Any Class Selector keeps the links alive, one in the slot format too, because only the type
    // is looked at.
    if (hasClassSelectorField(fields)) return fields;
    for (FormField& field : fields) {
        // Only the link goes; the dropdown's other options, such as its separator, and its
        // required flag remain.
        if (isLinkedClassesDropdown(field)) field.options.erase(kLinkToClassSelector);
    }
    return fields;
}

// Slot-format selectors are passed over: with one at position 0 and a current one at position 2,
// the one at 2 becomes required.
QList<FormField> setClassSelectorConfigRequired(QList<FormField> fields) {
    for (FormField& field : fields) {
        if (!isCurrentClassSelector(field)) continue;
        ClassSelectorFieldConfig config = extractClassSelectorFieldConfig(field.options);
        // Options are written back only on a real change, so a selector that is already required
        // keeps its map untouched.
        if (!config.required) {
            config.required = true;
            field.options = config.toMap();
        }
        // Stops at the first match even when nothing had to change; later selectors are not
        // altered.
        break;
    }
    return fields;
}

QList<FormField> clearLinkedClassesDropdownRequired(QList<FormField> fields) {
    for (FormField& field : fields) {
        if (field.required() && isLinkedClassesDropdown(field)) field.setRequired(false);
    }
    return fields;
}

// Each selector is read into its typed configuration and written out again. The two formats are
// kept apart, so saving does not turn a slot-format selector into a current one.
QList<FormField> sanitizeClassSelectorFields(QList<FormField> fields) {
    for (FormField& field : fields) {
        if (field.type != FormFieldType::classSelector) continue;
        if (isClassSelectorV3Options(field.options)) {
            field.options = extractClassSelectorFieldConfig(field.options).toMap();
        } else {
            const auto [slotA, slotB] = extractSlotConfigs(field.options);
            field.options = buildSlotOptions(slotA, slotB);
        }
    }
    return fields;
}

QList<FormField> insertField(QList<FormField> fields, qsizetype index, const FormField& field) {
    // The index is clamped instead of rejected: in a list of four, -3 inserts at 0 and 99 inserts
    // at 4.
    fields.insert(std::clamp<qsizetype>(index, 0, fields.size()), field);
    return syncStatisticsFields(updateFieldOrders(std::move(fields)));
}

// `newId` must not be in the list yet, since lookups by id such as resolveInsertionIndex stop at
// the first match.
QList<FormField> duplicateField(QList<FormField> fields, qsizetype index, const QString& newId) {
    if (!validIndex(fields, index) || fields[index].type == FormFieldType::classSelector) return fields;
    FormField copy = fields[index];
    copy.id = newId;
    // The size before appending is the copy's position afterwards: with three fields the copy gets
    // order 3. The other fields do not move, so no renumbering is needed.
    copy.order = fields.size();
    fields.append(copy);
    return resynchronised(std::move(fields));
}

QList<FormField> deleteField(QList<FormField> fields, qsizetype index) {
    if (!validIndex(fields, index)) return fields;
    fields.removeAt(index);
    // Deleting the last Class Selector unlinks the classes dropdowns in this same step.
    return resynchronised(updateFieldOrders(std::move(fields)));
}

QList<FormField> reorderFields(QList<FormField> fields, qsizetype oldIndex, qsizetype newIndex) {
    // `newIndex` may equal the size, which means after the last field.
    if (!validIndex(fields, oldIndex) || newIndex < 0 || newIndex > fields.size()) return fields;
    // Taking the field out shifts everything behind it one place down. Moving 0 to 1 therefore
    // becomes 0 and changes nothing, while moving 3 to 0 needs no correction. After this step the
    // index fits the shortened list.
    if (oldIndex < newIndex) --newIndex;
    const FormField moved = fields.takeAt(oldIndex);
    fields.insert(newIndex, moved);
    return syncStatisticsFields(updateFieldOrders(std::move(fields)));
}

// Statistics are bound again because they are worked out from the whole list, labels included;
// descriptions and more info skip that pass.
QList<FormField> applyLabel(QList<FormField> fields, qsizetype index, const QString& label) {
    if (!validIndex(fields, index)) return fields;
    fields[index].label = label;
    return syncStatisticsFields(std::move(fields));
}

QList<FormField> applyDescription(QList<FormField> fields, qsizetype index, const std::optional<QString>& text) {
    if (validIndex(fields, index)) fields[index].description = text;
    return fields;
}

QList<FormField> applyMoreInfo(QList<FormField> fields, qsizetype index, const std::optional<QString>& text) {
    if (validIndex(fields, index)) fields[index].moreInfo = text;
    return fields;
}

QList<FormField> applyDefaultValue(QList<FormField> fields, qsizetype index, const std::optional<Json>& value) {
    if (!validIndex(fields, index)) return fields;
    fields[index].defaultValue = value;
    return syncStatisticsFields(std::move(fields));
}

QList<FormField> applyRequired(QList<FormField> fields, qsizetype index, bool required) {
    if (!validIndex(fields, index)) return fields;
    fields[index].setRequired(required);
    // Works one way only: making the dropdown optional again leaves the Class Selector required.
    if (required && isLinkedClassesDropdown(fields[index])) fields = setClassSelectorConfigRequired(std::move(fields));
    return resynchronised(std::move(fields));
}

OptionsEdit applyOptions(QList<FormField> fields, qsizetype index, const Json& options) {
    if (!validIndex(fields, index)) return {std::move(fields), false};
    // A full copy, because the next line overwrites the options and the checks below compare old
    // with new.
    const FormField before = fields[index];
    fields[index].options = options;
    const FormField& after = fields[index];
    // True only on the change from off to on; saving other options while the compiler stays on
    // gives false.
    const bool switchesOff = compilesRecords(after) && !compilesRecords(before);
    // `after` refers into `fields`, so it must not be used once this line has replaced the list;
    // the next check reads fields[index] again.
    if (isLinkedClassesDropdown(after) && after.required()) fields = setClassSelectorConfigRequired(std::move(fields));
    // Only a change from required to optional counts, with both sides in the current format. A
    // selector that was optional already leaves required dropdowns alone.
    if (isCurrentClassSelector(before) && isCurrentClassSelector(fields[index]) &&
        extractClassSelectorFieldConfig(before.options).required &&
        !extractClassSelectorFieldConfig(fields[index].options).required)
        fields = clearLinkedClassesDropdownRequired(std::move(fields));
    return {resynchronised(std::move(fields)), switchesOff};
}

}  // namespace sk::builder_fields
