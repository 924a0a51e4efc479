#pragma once

#include "application/export/report_export_blocks.h"
#include "application/export/xlsx/xlsx_workbook_writer.h"
#include "domain/entities/attachment.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace sk {

// A record's attachments by field id, in the attachment store's order.
using XlsxRecordAttachments = QHash<QString, std::vector<AttachmentWithBlob>>;

// Writes the report blocks of one record on a sheet, one group of rows per block, and answers the
// next free row. Each block writer starts at `row` and answers the row after its last; the caller
// leaves one empty row after each.
class XlsxRecordReport {
public:
    XlsxRecordReport(XlsxWorkbookWriter& workbook, int sheet, const XlsxRecordAttachments& attachments)
        : workbook_(workbook), sheet_(sheet), attachments_(attachments) {}

    // Every block in order, each followed by one empty row.
    int writeBlocks(const QList<ReportExportBlock>& blocks, int row);

private:
    int write(const ReportCommonFieldBlock& block, int row);
    int write(const ReportNonDataBlock& block, int row);
    int write(const ReportStatisticsBlock& block, int row);
    int write(const ReportClassSelectorBlock& block, int row);
    int write(const ReportCustomFooterBlock& block, int row);

    // The label and value rows of a field; `row` - 1 when the field is an empty footer slot
    // that asks to be left out, so that no empty row follows it.
    int writeField(const ReportCommonFieldBlock& block, int row);
    QString displayValue(const ReportCommonFieldBlock& block) const;
    qsizetype attachmentCount(const QString& fieldId) const;
    void text(int row, int column, const QString& text, XlsxCellStyle style);

    XlsxWorkbookWriter& workbook_;
    int sheet_;
    const XlsxRecordAttachments& attachments_;
};

}  // namespace sk
