/*
 * Lays out the report blocks of one record as rows of text cells on one sheet. writeBlocks picks
 * the write overload that fits each block's type, and the row number passed in and returned is the
 * only cursor between them. Single fields and footer entries share displayValue and
 * attachmentCount, which look up the record's attachments by field id. Column widths hold for the
 * whole sheet, so a width set by a later block replaces that of an earlier one.
 */
#include "application/export/xlsx/xlsx_record_report.h"

#include "application/export/export_field_visibility.h"
#include "application/export/pdf/record_attachment_export_data.h"
#include "application/export/report_field_texts.h"
#include "application/export/report_image_layout.h"
#include "application/export/report_table_columns.h"
#include "domain/common/unicode_text.h"

#include <algorithm>

namespace sk {
namespace {

using Style = XlsxCellStyle;
using Kind = ReportClassSelectorColumnKind;

// Only fields of these types can take their text from the attachment hash; any other field shows
// the text its block carries.
bool isAttachmentField(const FormField& field) {
    return field.type == FormFieldType::image || field.type == FormFieldType::file ||
           field.type == FormFieldType::fileAndImages;
}

// Called for attachment fields only, so the default case stands for plain file fields.
QString noAttachmentsText(FormFieldType type) {
    switch (type) {
        case FormFieldType::image: return QStringLiteral("No images attached");
        case FormFieldType::fileAndImages: return QStringLiteral("No files or images attached");
        default: return QStringLiteral("No files attached");
    }
}

// The width of a field value column depends on the whole block: in a records compiler it is 18 for
// the field column and 14 for the others; elsewhere it is 18 when the block has both a note column
// and a config, and 20 otherwise.
double columnWidth(const ReportClassSelectorBlock& block, const ReportClassSelectorColumn& column) {
    const bool hasNote = std::any_of(block.columns.begin(), block.columns.end(),
                                     [](const ReportClassSelectorColumn& each) { return each.kind == Kind::note; });
    switch (column.kind) {
        case Kind::rowNumber: return 6;
        case Kind::studentName: return 24;
        case Kind::studentCode: return 10;
        case Kind::note: return 18;
        case Kind::fieldValue:
            if (block.isRecordsCompiler) return column.key == kFieldColumnKey ? 18 : 14;
            if (hasNote && block.config) return 18;
            return 20;
    }
    // Reached only for a kind that has no case above.
    return 16;
}

}  // namespace

void XlsxRecordReport::text(int row, int column, const QString& text, XlsxCellStyle style) {
    workbook_.setText(sheet_, row, column, text, style);
}

int XlsxRecordReport::writeBlocks(const QList<ReportExportBlock>& blocks, int row) {
    for (const ReportExportBlock& block : blocks) {
        // Overload resolution chooses the writer, so a new block type in the variant needs its own
        // write overload. A one-row block at row 4 answers 5, and the next block starts in row 6.
        row = std::visit([this, row](const auto& each) { return write(each, row); }, block);
        ++row;  // one empty row after every block
    }
    return row;
}

qsizetype XlsxRecordReport::attachmentCount(const QString& fieldId) const {
    // constFind leaves the shared hash as it is; a field without an entry counts as 0.
    const auto found = attachments_.constFind(fieldId);
    return found == attachments_.constEnd() ? 0 : static_cast<qsizetype>(found->size());
}

// The cases are tried in order: a field that takes no attachments shows its block's text; one with
// none shows nothing or a phrase such as "No images attached"; one that does not show names falls
// back to the block's text; the rest list their file names, as in "a.pdf; b.png".
QString XlsxRecordReport::displayValue(const ReportCommonFieldBlock& block) const {
    if (!isAttachmentField(block.field)) return block.displayValue;
    const auto found = attachments_.constFind(block.field.id);
    if (found == attachments_.constEnd() || found->empty())
        return useEmptySpaceForMissingAttachmentsInExport(block.field) ? QString() : noAttachmentsText(block.field.type);
    if (!showAttachmentNamesInExport(block.field)) return block.displayValue;
    QStringList names;
    for (const AttachmentWithBlob& attachment : *found) names.append(attachmentFileName(attachment));
    return names.join(QStringLiteral("; "));
}

int XlsxRecordReport::writeField(const ReportCommonFieldBlock& block, int row) {
    // writeBlocks adds 1 to the answer, so `row` - 1 lets the next block start in this same row:
    // at row 4 this answers 3, and the next block gets 4 again.
    if (shouldSkipEmptyFooterSlotInExport(block.field, attachmentCount(block.field.id))) return row - 1;
    const std::optional<QString> primary = reportFieldPrimaryText(block.field);
    const QString value = displayValue(block);
    // Without a primary text there is no label column, so the value moves to column 0, which is
    // made wide enough for it.
    if (!primary) {
        text(row, 0, value, Style::valueBorder);
        workbook_.setColumnWidth(sheet_, 0, 60);
        return row + 1;
    }
    text(row, 0, *primary, Style::labelBorder);
    text(row, 1, value, Style::valueBorder);
    workbook_.setColumnWidth(sheet_, 0, 18);
    workbook_.setColumnWidth(sheet_, 1, 42);
    // The secondary text goes under the value, in column 1, so such a field takes two rows.
    if (const std::optional<QString> secondary = reportFieldSecondaryText(block.field)) {
        text(row + 1, 1, *secondary, Style::subtle);
        return row + 2;
    }
    return row + 1;
}

int XlsxRecordReport::write(const ReportCommonFieldBlock& block, int row) { return writeField(block, row); }

int XlsxRecordReport::write(const ReportNonDataBlock& block, int row) {
    const FormField& field = block.field;
    // The trimmed copies only decide whether there is something to write; the cells get the text
    // as stored. A trimmed text that is not empty also proves that the optional holds a value,
    // which the dereferences below rely on.
    const QString label = trimUnicode(field.label.value_or(QString()));
    const QString description = trimUnicode(field.description.value_or(QString()));
    switch (field.type) {
        case FormFieldType::sectionHeader:
            // A section header takes its row even when its label is empty, unlike the section and
            // page break below, which write only what is not blank and may use no row at all.
            text(row, 0, field.label.value_or(QString()), Style::sectionHeader);
            workbook_.setColumnWidth(sheet_, 0, 24);
            if (description.isEmpty()) return row + 1;
            text(row + 1, 0, *field.description, Style::subtle);
            return row + 2;
        case FormFieldType::divider:
            // The empty text becomes a blank cell that carries just the style's bottom border.
            text(row, 0, QString(), Style::divider);
            return row + 1;
        case FormFieldType::section:
        case FormFieldType::pageBreak:
            if (!label.isEmpty()) text(row++, 0, *field.label, Style::sectionHeader);
            if (!description.isEmpty()) text(row++, 0, *field.description, Style::subtle);
            return row;
        default:  // a spacer, and any other layout field
            // Nothing is written, yet writeBlocks still moves on by one row, and that is the gap a
            // spacer leaves.
            return row;
    }
}

int XlsxRecordReport::write(const ReportStatisticsBlock& block, int row) {
    text(row++, 0, reportFieldPrimaryText(block.field).value_or(displayName(block.field.type)), Style::sectionHeader);
    // Without a model the block is its heading alone.
    if (!block.model) return row;
    for (const StatisticsMetricDisplay& metric : block.model->metrics) {
        text(row, 0, metric.label, Style::label);
        text(row++, 1, metric.value, Style::value);
    }
    // The breakdown follows the metrics directly, with no empty row or heading between them.
    for (const StatisticsBreakdownDisplay& item : block.model->breakdown) {
        text(row, 0, item.label, Style::label);
        text(row++, 1, QString::number(item.count), Style::value);
    }
    return row;
}

int XlsxRecordReport::write(const ReportClassSelectorBlock& block, int row) {
    if (block.className && !isBlank(*block.className)) text(row++, 0, *block.className, Style::subtle);
    for (qsizetype column = 0; column < block.columns.size(); ++column) {
        text(row, static_cast<int>(column), block.columns[column].label, Style::tableHeader);
        workbook_.setColumnWidth(sheet_, static_cast<int>(column), columnWidth(block, block.columns[column]));
    }
    ++row;
    // The header row is already written at this point, so an empty table still shows its columns,
    // with the message under the first one.
    if (block.rows.isEmpty()) {
        text(row, 0, block.emptyMessage, Style::valueBorder);
        return row + 1;
    }
    for (const ReportClassSelectorRow& tableRow : block.rows) {
        for (qsizetype column = 0; column < block.columns.size(); ++column) {
            const ReportClassSelectorColumn& each = block.columns[column];
            // Values are looked up by column key, not by position; a row without a value for a
            // column gets an empty cell.
            text(row, static_cast<int>(column), tableRow.values.value(each.key),
                 each.key == kFieldColumnKey ? Style::tableCellCentered : Style::tableCell);
        }
        ++row;
    }
    return row;
}

// With the heading in row 10, a column of two entries has its label in row 11 and its items in
// rows 12 and 13; row 14 is empty and the next column's label goes in row 15.
int XlsxRecordReport::write(const ReportCustomFooterBlock& block, int row) {
    text(row++, 0, QStringLiteral("Custom Footer"), Style::sectionHeader);
    for (const ReportCustomFooterColumn& column : block.columns) {
        text(row++, 0, column.label, Style::label);
        // The number comes from the entry's place in the column: of three slots with the second
        // left out, "Item 1" and "Item 3" are written in adjoining rows.
        for (qsizetype index = 0; index < column.entries.size(); ++index) {
            const ReportCommonFieldBlock& entry = column.entries[index];
            // A left-out slot keeps its number, so the items written can have gaps.
            if (shouldSkipEmptyFooterSlotInExport(entry.field, attachmentCount(entry.field.id))) continue;
            text(row, 0, QStringLiteral("Item %1").arg(index + 1), Style::labelBorder);
            text(row++, 1, displayValue(entry), Style::valueBorder);
        }
        ++row;  // one empty row after each footer column
    }
    workbook_.setColumnWidth(sheet_, 0, 18);
    workbook_.setColumnWidth(sheet_, 1, 42);
    return row;
}

}  // namespace sk
