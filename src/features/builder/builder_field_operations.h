#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

// What the form builder does to its field list, as plain functions of the list: nothing here
// knows a widget. Every operation that changes the list hands back the whole new list with each
// field's order equal to its position and the statistics fields bound to sources that still
// exist; a classes dropdown keeps its link to the Class Selector only while the form has one.
// Indexes are positions in the list; out-of-range indexes change nothing.
namespace builder_fields {

// The options a new field of the type starts with (a fresh map every time): choices "Option 1"
// and "Option 2" for the choice types, the star count, slider range, attachment and layout
// defaults, and the full default configuration of a Class Selector, fields list or statistics
// field; {} for the rest.
Json defaultOptionsForType(FormFieldType type);

// A new field: the given id, type and order, the type's default options, not required, and no
// label, description, more info or default value.
FormField createDefaultField(const QString& id, FormFieldType type, qsizetype order);

// Where a new field goes: 0 in an empty list; the end when the anchor is none or not in the list;
// otherwise right after the anchor.
qsizetype resolveInsertionIndex(const QList<FormField>& fields, const std::optional<QString>& anchorFieldId);

// Of the cards laid out (each a field id with its vertical centre, in list order), the one whose
// centre is nearest to `viewportCentre`; the earlier card wins a tie. None when no card is laid out.
struct LaidOutField {
    QString fieldId;
    double centre = 0;
};
std::optional<QString> nearestFieldToCentre(const QList<LaidOutField>& cards, double viewportCentre);

bool hasClassSelectorField(const QList<FormField>& fields);

// The re-synchronisation steps, each a new list.
QList<FormField> updateFieldOrders(QList<FormField> fields);
// Every statistics field's configuration re-bound to the list (its source kept while it exists
// and fits, cleared otherwise); a configuration that cannot be read is left as it is.
QList<FormField> syncStatisticsFields(QList<FormField> fields);
// Without a Class Selector, every classes dropdown loses "linkToClassSelector".
QList<FormField> synchronizeClassesDropdownLinks(QList<FormField> fields);
// The first current-format Class Selector becomes required.
QList<FormField> setClassSelectorConfigRequired(QList<FormField> fields);
// Every required linked classes dropdown becomes optional.
QList<FormField> clearLinkedClassesDropdownRequired(QList<FormField> fields);
// Every Class Selector's options rewritten in their own format (what the save stores).
QList<FormField> sanitizeClassSelectorFields(QList<FormField> fields);

// The field operations.
QList<FormField> insertField(QList<FormField> fields, qsizetype index, const FormField& field);
// A copy of the field at `index` with `newId`, appended at the end. A Class Selector is never
// duplicated: the list comes back unchanged (the builder tells the teacher why).
QList<FormField> duplicateField(QList<FormField> fields, qsizetype index, const QString& newId);
QList<FormField> deleteField(QList<FormField> fields, qsizetype index);
// Moves the field at `oldIndex` to `newIndex`, counted as a reorderable list counts it: before
// the moved field is taken out (moving 0 to 3 puts it at 2).
QList<FormField> reorderFields(QList<FormField> fields, qsizetype oldIndex, qsizetype newIndex);

// What a field card reports, applied to the field at `index`.
QList<FormField> applyLabel(QList<FormField> fields, qsizetype index, const QString& label);
QList<FormField> applyDescription(QList<FormField> fields, qsizetype index, const std::optional<QString>& text);
QList<FormField> applyMoreInfo(QList<FormField> fields, qsizetype index, const std::optional<QString>& text);
QList<FormField> applyDefaultValue(QList<FormField> fields, qsizetype index, const std::optional<Json>& value);
// Requiredness flows: a linked classes dropdown made required makes the Class Selector required.
QList<FormField> applyRequired(QList<FormField> fields, qsizetype index, bool required);

struct OptionsEdit {
    QList<FormField> fields;
    // A Class Selector's records compiler was switched on: the page header and footer go off.
    bool switchesOffHeaderAndFooter = false;
};
// New options for the field; a required linked classes dropdown makes the Class Selector
// required, and a Class Selector made optional makes the linked classes dropdowns optional.
OptionsEdit applyOptions(QList<FormField> fields, qsizetype index, const Json& options);

}  // namespace builder_fields
}  // namespace sk
