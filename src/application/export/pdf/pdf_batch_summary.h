#pragma once

#include "application/export/pdf/page_flow.h"
#include "application/export/pdf/saved_record_pdf_options.h"
#include "core/time/timestamp.h"
#include "domain/entities/saved_record.h"

#include <QList>
#include <QTimeZone>

namespace sk {

// The summary that opens a PDF of several records: the caption when there is one, "Export
// Summary", the export time, the totals (records, students, distinct template titles) and a table
// of the records (date, template, class, students, status). On A4 in the options' orientation
// with 40 pt margins and no header, footer or artwork; a table longer than the page continues on
// the next with its header row again. Times are shown in `localZone`.
pdf::PageFlow batchSummaryFlow(const QList<SavedRecord>& records, const SavedRecordPdfOptions& options,
                               const Timestamp& exportedAt, const QTimeZone& localZone);

}  // namespace sk
