#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/layout_values.h"
#include "application/export/pdf/record_attachment_export_data.h"
#include "application/export/report_export_blocks.h"
#include "domain/entities/saved_record.h"

#include <vector>

namespace sk {

// The PDF elements of the simplest report blocks: one data field (label, description and value,
// stacked or on one line) and the layout fields (section header, section and page-break titles,
// divider, spacer). An empty list prints nothing, and the record's content adds no gap for it.
// Long values are paragraphs that continue on the next page, so no field block is ever taller
// than a page.

// A data field's block; image and file-and-images fields get their pictures (pdf_image_blocks.h).
// A custom footer slot without attachments that asks to be left out gives nothing.
std::vector<pdf::Element> commonFieldBlockElements(const ReportCommonFieldBlock& block,
                                                   const RecordAttachmentExportData& attachments,
                                                   const SavedRecord& record, double contentWidth);

// A layout field's elements; the page break before a section or page break is the content flow's.
std::vector<pdf::Element> nonDataBlockElements(const ReportNonDataBlock& block, const SavedRecord& record,
                                               double contentWidth);

// The text with every em dash (U+2014) as "-", as table cells print it.
QString sanitizePdfText(QString text);

// A cell of the export's tables: 8 pt text (bold in header cells), em dashes as "-", within 8 pt
// of padding on every side; it wraps without a line limit.
pdf::Element tableCell(const QString& text, bool isHeader = false, pdf::HAlign align = pdf::HAlign::start);
// `child` within 8 pt of padding on every side.
pdf::Element tableCellOf(pdf::Element child);

}  // namespace sk
