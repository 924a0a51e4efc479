#pragma once

#include "application/export/report_export_blocks.h"
#include "core/time/system_time_zone.h"
#include "domain/entities/form_field.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QTimeZone>

namespace sk {

// The per-student table of a class selector field in a saved record.

// The columns of a table that does not compile records. Current layout: No., Name, ID (when the
// configuration shows student ids), the answer under the configuration's label, Note (when
// students may have notes); the number, name and note headings as configured. Legacy slot
// layout: No., Name, ID (when some student has a non-blank code), then each typed slot.
QList<ReportClassSelectorColumn> buildClassSelectorReportColumns(const FormField& field,
                                                                 const QList<StudentSnapshot>& students);

// One row per student of the record, in order, holding the row number, the name, the code ("" when
// none) and the formatted answers; a records-compiler field gives its compiler table instead
// (report_records_compiler_table.h), whose dates are written in `localZone`, as are the dated
// answers of legacy slots that name their zone. The class name is
// the record's class snapshot's; the empty message "No students in this record".
ReportClassSelectorBlock buildClassSelectorReportBlock(
    const SavedRecord& record, const FormField& field,
    const QTimeZone& localZone = systemTimeZone());

}  // namespace sk
