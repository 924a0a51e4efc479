#pragma once

#include "application/export/report_export_blocks.h"
#include "domain/entities/form_field.h"
#include "domain/entities/records_compiler_payload.h"
#include "domain/entities/saved_record.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QList>
#include <QString>
#include <QTimeZone>

namespace sk {

// The table of a class selector that compiles earlier saved records: per student, a narrow
// column for each compiled record and the student's own answer, under stacked header rows that
// name the record types, the filter, custom labels and dates.

// The record type as a heading: trimmed, without a version suffix such as " - v3" ("Quiz - v12"
// gives "Quiz"); "Records" when blank.
QString recordsCompilerRecordTypeDisplayLabel(const QString& recordTypeLabel);

// The stacked header rows over the columns No., Name, one per compiled record, and the answer.
// The first row always names the record types (one cell per run of equal display labels, or the
// configured record type heading over all of them); a filter row, a custom label row and a date
// row follow as the configuration and payload ask. The number and answer headings stand once,
// on the lowest row. Connected dates read as day/month in `localZone` ("5/3").
QList<ReportClassSelectorHeaderRow> buildRecordsCompilerHeaderRows(
    const ClassSelectorFieldConfig& config, const ClassSelectorRecordsCompilerPayload& payload,
    const QTimeZone& localZone);

// The compiler table of the field: the payload is read from the field's common value in the
// record (an empty payload when it is not a map); each compiled value shows its first five
// user-perceived characters; the answer column holds the student's formatted answer, "" when the
// student has none.
ReportClassSelectorBlock buildRecordsCompilerReportBlock(const SavedRecord& record, const FormField& field,
                                                         const ClassSelectorFieldConfig& config,
                                                         const QTimeZone& localZone);

}  // namespace sk
