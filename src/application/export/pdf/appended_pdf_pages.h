#pragma once

#include "application/export/pdf/pdf_document.h"
#include "application/export/pdf/saved_record_pdf_options.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <qcoro/qcorotask.h>

namespace sk {

// Appends the pages of each attached PDF, in order, after the pages `document` has: every page
// rendered at 144 dots per inch and added as a full-page picture of its source size, without
// header, footer or page number. A PDF without a readable page adds the warning "An attached PDF
// had no readable pages to append."; one that fails part-way keeps the pages already added, adds
// "Attached PDFs could not be appended: " and the reason, and the next PDF follows. Throws
// SavedRecordPdfExportCancelled when the check before a PDF says so; a cancellation noticed
// inside one PDF ends only that PDF. `document` must outlive the task.
QCoro::Task<void> appendPdfAttachments(pdf::PdfDocument* document, QList<QByteArray> pdfs, QStringList* warnings,
                                       PdfExportCancelCheck isCancelled);

}  // namespace sk
