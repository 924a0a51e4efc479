#pragma once

#include "application/records/record_template_reconstruction_signatures.h"
#include "domain/common/ordered_map.h"
#include "domain/entities/form_field.h"
#include "domain/entities/form_template.h"

#include <QString>

#include <optional>

namespace sk {

// The fields of a live form that a saved record's values can go into when the record starts a
// new fill.

// Fields by id, in the order first seen.
using FieldsById = OrderedMap<FormField>;

// Image, file, and file-and-images fields: their values are attachments.
bool isAttachmentFieldType(FormFieldType type);

// The fields of the form, then the runtime fields of the visible custom header blocks (when the
// header and the custom header are on) and of the visible custom footer blocks (likewise). A
// later field with an id already present replaces the earlier one.
FieldsById reusableCommonFieldsById(const FormTemplate& formTemplate);

// The fields of one student's answers: none without a class selector; for the first class
// selector in the current layout the one runtime field of its configuration; in the legacy layout
// one field per slot that has a type ("slotA", then "slotB"), sanitised.
FieldsById perStudentFieldsForTemplate(const FormTemplate& formTemplate);

// Whether the form's first class selector takes student notes: false without one, its
// configuration's choice in the current layout, true in the legacy one.
bool allowsStudentNotes(const FormTemplate& formTemplate);

// The field a record field's value goes into: the paired live field, else the field of the same
// id (header and footer runtime fields keep their ids). None when the form has neither.
std::optional<FormField> targetCommonField(const QString& recordFieldId, const TemplateFieldIdMap& fieldIdMap,
                                           const FieldsById& commonFields);

}  // namespace sk
