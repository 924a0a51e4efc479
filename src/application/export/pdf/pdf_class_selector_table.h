#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/record_attachment_export_data.h"
#include "application/export/report_export_blocks.h"

#include <QHash>
#include <QString>

#include <vector>

namespace sk {

// The widths of a per-student table's columns, in points: fixed columns (row number 30, student
// code 54, ...) keep theirs and the weighted ones share what is left of the content width after
// the rules, so the table is exactly as wide as the content.
struct ClassSelectorPdfTableLayout {
    std::vector<double> widths;           // by column index
    QHash<QString, double> widthsByKey;  // by column key
};

ClassSelectorPdfTableLayout resolveClassSelectorPdfTableLayout(const ReportClassSelectorBlock& block, double contentWidth);

// The heading (label, description, class name) and the table of a class selector or fields list:
// a shaded header row, alternately shaded body rows, note cells with up to four note images. A
// long table continues on the next page between rows, without repeating its header. A block
// without rows shows its empty message in a frame. A records compiler's table is drawn in chunks
// that fit `pageContentHeight`, the least height between the bands of the record's pages
// (pdf_records_compiler_table.h).
std::vector<pdf::Element> classSelectorBlockElements(const ReportClassSelectorBlock& block,
                                                     const RecordAttachmentExportData& attachments,
                                                     double contentWidth, double pageContentHeight);

}  // namespace sk
