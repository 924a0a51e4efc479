#pragma once

#include "domain/entities/form_field.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/fields_list/fields_list_config.h"

#include <QList>
#include <QString>

namespace sk {

// A class selector asks every student the same question, and a fields list every row. Each
// answer is filled, shown and validated through an ordinary field built from the
// configuration at fill time; it never enters the template's field list.

// The id of that field, which is also the key of a student's answer in the student's value
// map (the legacy two-slot layout keeps "slotA" and "slotB" instead).
inline const QString kClassSelectorAnswerKey = QStringLiteral("field");

// The field of one student's answer: id "field", the slot's input type, the effective label,
// the configuration's "required" as the legacy required flag, a copy of its default value and
// options translated from the slot settings (attendance labels, choices, star-choice ids, the
// whole-number rule, slider range, text limits, multi-checkbox styles and single choice), then
// sanitised like any stored field: only its type's keys, its requiredness settled, its default
// normalised.
FormField buildClassSelectorRuntimeField(const ClassSelectorFieldConfig& config);

// The fields of one student's answers in the legacy two-slot layout: one per slot that has a
// type, "slotA" then "slotB", each with its key as id, the slot's type, effective label and
// settings (as options), order 0 and the slot's required flag as the legacy flag. Not sanitised.
QList<FormField> buildLegacySlotRuntimeFields(const Json& options);

// The field of one row's answer: the class selector field of the list's compatible
// configuration.
FormField buildFieldsListRuntimeField(const FieldsListFieldConfig& config);

}  // namespace sk
