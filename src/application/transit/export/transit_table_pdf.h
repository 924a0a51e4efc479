#pragma once

#include "application/export/export_error.h"
#include "application/transit/export/transit_table_export_input.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QTimeZone>

namespace sk {

namespace pdf {
class PdfDocumentFactory;
}

// The PDF of a transit table on A4 portrait pages with margins of 24: the title (the export
// subject, "Transit Table" without one), "Class: " and "Teacher: " lines when set, a band with the
// subject (the record title without one), then the students by sort order in tables of the
// layout's rows per page, each table on a page of its own under the merged header, rows shaded
// alternately across pages; without students a framed "No students in this transit table.".
//
// A table of one topic page shows every subtopic in stored order with each row's `tpValue`. A
// table of several pages shows one block per page, in page order, each starting on a new page
// under a band with the page's tab label, with that page's subtopics by their order and the
// page's own TP (the row's TP of the page, the row's `tpValue` on the default page): a page holds
// at most 9 subtopics, so each block fits the printable width. Header labels come from the
// input where they are not blank, else the table language's defaults. Dates in `localZone`.
// Fails with `pdfGeneration` when the fonts cannot be loaded or the document cannot be written.
// Main thread (the fonts are loaded there).
[[nodiscard]] Result<QByteArray, ExportError> transitTablePdfBytes(const TransitTableExportInput& input,
                                                                   pdf::PdfDocumentFactory& documents,
                                                                   const QTimeZone& localZone);

}  // namespace sk
