#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QStringList>

namespace sk {

// Which fields an export leaves out. A teacher marks an optional field "hide if empty in
// export"; the field is then left out of an export in which no record fills it. Plain
// functions of fields, values and records.

// The field's type can be required at all.
bool supportsHideIfEmptyInExport(const FormField& field);

// Supported, optional, and marked: "hideIfEmptyInExport" true, or for an image field
// "hideWhenNoAttachmentsInExport" true.
bool hideIfEmptyInExport(const FormField& field);

// Whether the value counts as not filled for the field's type. Null always does. Text inputs,
// radio groups, dropdowns, dates and times: a blank text form, or a list without items (a
// multi-choice dropdown left empty). Checkbox groups, classes dropdowns, images, files: a list
// without items, or another value with a blank text form. Numbers, ratings and sliders: never
// (0 is an answer). Any other type: a map or list without entries, or a blank text.
bool isExportValueEmptyForField(const FormField& field, const Json& value);

// The ids of the marked fields that no record of the export fills, each once, in the order
// first met (records in order, then their template snapshot's fields). A record fills a field
// when its common value or any one student's value for it is not empty. Snapshots of unknown
// type are skipped.
QStringList resolveGloballyHiddenEmptyFieldIds(const QList<SavedRecord>& records);

// A custom footer image, drawing or file slot (marked by a "customFooterFieldType" option) that
// has no attachments and asks to be left out then ("hideWhenNoAttachmentsInExport" true).
bool shouldSkipEmptyFooterSlotInExport(const FormField& field, qsizetype attachmentCount);

}  // namespace sk
