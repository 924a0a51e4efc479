#pragma once

#include "application/attachments/attachment_service.h"
#include "application/export/export_error.h"
#include "application/export/exported_file.h"
#include "application/export/report_statistics_block.h"
#include "application/export/xlsx/xlsx_export_options.h"
#include "core/time/clock.h"
#include "core/time/system_time_zone.h"
#include "domain/common/result.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QTimeZone>

namespace sk {

// Saved records as an XLSX workbook of text cells. Each record is a vertical report: its title,
// the metadata rows when asked, then its report blocks (report_export_layout.h), two empty rows
// before the next record. Records of several templates get a sheet per template title when asked
// (else one sheet, named after the template or "Records"); a "Summary" sheet lists them all when
// more than one is exported. Sheet names are made valid and unique (xlsx_sheet_names.h); a
// template titled "Summary" keeps its sheet, and the summary then takes the next free name.
// At most kMaxExportedRecords go into one workbook, with a warning past them. Times ("Saved At",
// the summary's dates and its "Exported" time) are shown in `localZone`; field values as stored.
//
// Main thread (the attachment store's); the references must outlive the exporter.
class XlsxExporter {
public:
    XlsxExporter(XlsxExportOptions options, const AttachmentService& attachments,
                 const ReportStatisticsModelBuilder& statistics, const Clock& clock,
                 QTimeZone localZone = systemTimeZone())
        : options_(options), attachments_(attachments), statistics_(statistics), clock_(clock),
          localZone_(std::move(localZone)) {}

    // `noRecords` for an empty list, `xlsxGeneration` when the workbook cannot be written. A
    // record whose attachments cannot be listed gives "Attachments for record <id> could not be
    // loaded for XLSX export." and is written without them.
    [[nodiscard]] Result<ExportedFile, ExportError> exportRecords(const QList<SavedRecord>& records) const;

private:
    XlsxExportOptions options_;
    const AttachmentService& attachments_;
    const ReportStatisticsModelBuilder& statistics_;
    const Clock& clock_;
    QTimeZone localZone_;
};

}  // namespace sk
