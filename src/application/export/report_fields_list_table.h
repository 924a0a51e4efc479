#pragma once

#include "application/export/report_export_blocks.h"
#include "domain/entities/form_field.h"
#include "domain/entities/saved_record.h"
#include "domain/schema/fields_list/fields_list_config.h"

#include <QList>

namespace sk {

// The per-row table of a fields-list field in a saved record, and its rows as the rows a
// statistics field counts over. The rows are the configuration's list rows; their answers come
// from the field's common value, brought in step with the rows. Options that cannot be read give
// a table without rows.

// No. and the list label as configured (else "No." and "List Label"), the answer under the list's
// effective label, and Note (as configured) when rows may have notes.
QList<ReportClassSelectorColumn> buildFieldsListReportColumns(const FieldsListFieldConfig& config);

// One row per list row, in order; no class name; the configuration is the list's class-selector
// view; the empty message "No list rows in this record".
ReportClassSelectorBlock buildFieldsListReportBlock(const SavedRecord& record, const FormField& field);

// The list's row ids in order, each row's answer under "field", and each row's input state under
// the fields-list field's own id (untouched when it has none).
StatisticsRecordRows fieldsListStatisticsRows(const SavedRecord& record, const FormField& field);

}  // namespace sk
