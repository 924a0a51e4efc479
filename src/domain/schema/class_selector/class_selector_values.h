#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field_type.h"

#include <QString>

namespace sk {

// One student's answer to a class selector, by slot type (a JSON null is no answer):
//   attendance     boolean, true when checked
//   dropdown       one of the settings' "choices", exactly as listed
//   starChoices    the id of a star-choice option
//   numeric        a number; an integer when "allowDecimal" is false
//   slider         a real between the settings' "min" and "max"
//   text           text, untrimmed
//   multiCheckbox  list of texts from "choices", without repeats, in the order chosen
// Answers are JSON values, so a copy is always a deep copy of its own.

// A stored default brought into the answer form of the type against the settings; what the
// settings normaliser writes back as "defaultValue". Null when nothing fits.
Json normalizeClassSelectorDefaultValue(ClassSelectorFieldType type, const Json& value, const Json& settings);

// A raw answer brought into the answer form, falling back to the fallback (normally the
// configured default) when the input does not fit, and to the type's empty answer after that.
// Every view, formatter and statistic reads answers through this.
Json normalizeClassSelectorInputValue(ClassSelectorFieldType type, const Json& input, const Json& fallback,
                                      const Json& settings);

// false for attendance, "" for text, [] for multiCheckbox, null for the rest.
Json emptyClassSelectorValueFor(ClassSelectorFieldType type);

// Whether a default is worth pre-filling into each student's answer.
bool hasMeaningfulClassSelectorDefaultValue(ClassSelectorFieldType type, const Json& value);

// The attendance labels: the trimmed "checkedLabel" and "uncheckedLabel"; when both are blank
// or absent, "Yes" and "No", otherwise a blank one reads as the empty text.
QString resolveClassSelectorCheckedLabel(const Json& settings);
QString resolveClassSelectorUncheckedLabel(const Json& settings);

// The attachment field id of a student's note images: "class-selector-note-image:<field>:<student>".
QString buildClassSelectorNoteAttachmentFieldId(const QString& fieldId, const QString& studentId);

}  // namespace sk
