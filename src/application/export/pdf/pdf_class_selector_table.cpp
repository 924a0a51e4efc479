/*
 * Turns a per-student block into a list of elements: its heading, then a framed message, a records
 * compiler's table or an ordinary table. Column widths are resolved first, because the table needs
 * them by position and the note cells need them by key to size their images. Cell text comes from
 * each row's values under the column's key, while note images are looked up among the attachments
 * by field and student. Fields lists pass through the same code but are mostly centred.
 */
#include "application/export/pdf/pdf_class_selector_table.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/image_box_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/pdf_field_blocks.h"
#include "application/export/pdf/pdf_records_compiler_table.h"
#include "application/export/pdf/row_element.h"
#include "application/export/pdf/table_element.h"
#include "application/export/pdf/text_element.h"
#include "application/export/report_field_texts.h"
#include "domain/schema/class_selector/class_selector_values.h"
#include "domain/schema/fields_list/fields_list_config.h"

#include <algorithm>

namespace sk {
namespace {

const QColor kHeaderFill(207, 216, 220);
const QColor kOddRowFill(245, 245, 245);
const pdf::Line kOuterLine{0.9, QColor(38, 50, 56)};
const pdf::Line kInnerLine{0.8, QColor(69, 90, 100)};
// Four images fill two rows of the two-column grid in noteImageGrid.
constexpr int kMaxNoteImages = 4;

using Kind = ReportClassSelectorColumnKind;

bool isFieldsList(const ReportClassSelectorBlock& block) { return block.field.type == FormFieldType::fieldsList; }

bool hasNoteColumn(const ReportClassSelectorBlock& block) {
    return std::any_of(block.columns.begin(), block.columns.end(),
                       [](const ReportClassSelectorColumn& column) { return column.kind == Kind::note; });
}

// One of the two is above 0 for each column: a fixed width in points, or a weight that shares what
// the fixed columns leave.
struct ColumnWidth {
    double fixed = 0;
    double weight = 0;
};

// The first matching case wins. A value column in a records compiler is fixed, so the test for it
// has to come before the weighted cases. compiledColumns must be at least 1, as it is a divisor.
ColumnWidth columnWidthOf(const ReportClassSelectorBlock& block, const ReportClassSelectorColumn& column,
                          int compiledColumns, bool hasNote) {
    const bool field = column.key == QStringLiteral("field");
    if (column.kind == Kind::rowNumber) return {30, 0};
    if (column.kind == Kind::studentName) return {0, 3.6};
    if (column.kind == Kind::studentCode) return {54, 0};
    if (column.kind == Kind::fieldValue && block.isRecordsCompiler) {
        if (field) return {54, 0};
        // One or two compiled columns share 99 points, so one gets 99 and two get 49.5 each; from
        // three on each gets 33.
        return {compiledColumns < 3 ? 99.0 / compiledColumns : 33.0, 0};
    }
    // In a block with a config, value columns beside a note column get the same weight as the
    // note; without a note they fall through to 1.6.
    if (column.kind == Kind::fieldValue && block.config && hasNote) return {0, 1.8};
    if (column.kind == Kind::note && block.config) return {0, 1.8};
    return {0, 1.6};
}

pdf::Element noteImage(const QImage& image, double side) { return pdf::imageBox(image, QSizeF(side, side)); }

// Two images to a row, each half of what the gap of 6 leaves: a side of 100 gives cells of 47.
// Cells are never smaller than 32.
pdf::Element noteImageGrid(const std::vector<const QImage*>& images, double side) {
    const double cell = std::max((side - 6) / 2, 32.0);
    std::vector<pdf::Element> rows;
    for (std::size_t i = 0; i < images.size(); i += 2) {
        if (i > 0) rows.push_back(pdf::gap(6));
        // An empty box takes the place of a missing second image. Without it the centred column
        // would move the last image of an odd number to the middle.
        pdf::Element second = i + 1 < images.size() ? noteImage(*images[i + 1], cell)
                                                    : pdf::box({.width = cell, .height = cell});
        rows.push_back(pdf::row({noteImage(*images[i], cell), second}, {.spacing = 6}));
    }
    return pdf::column(std::move(rows), pdf::ColumnAlign::center);
}

// Stacks the note text above its images. One image takes the full side, several go into the grid,
// and a note without attachments is an ordinary text cell.
pdf::Element noteCell(const ReportClassSelectorBlock& block, const ReportClassSelectorRow& row,
                      const ReportClassSelectorColumn& column, const RecordAttachmentExportData& attachments,
                      const ClassSelectorPdfTableLayout& layout) {
    // Fields lists and class selectors build their attachment ids with different functions, so the
    // lookup must use the one that belongs to the block.
    const QString attachmentFieldId = isFieldsList(block)
                                          ? buildFieldsListNoteAttachmentFieldId(block.field.id, row.student.id)
                                          : buildClassSelectorNoteAttachmentFieldId(block.field.id, row.student.id);
    const QString note = row.values.value(column.key);
    const std::vector<AttachmentWithBlob>& noteAttachments = attachments.attachmentsOf(attachmentFieldId);
    if (noteAttachments.empty()) return tableCell(note);

    std::vector<const QImage*> images;
    // The limit counts attachments, not images: when the second of five has no image, the cell
    // shows three, and the fifth is not tried.
    for (std::size_t i = 0; i < noteAttachments.size() && i < kMaxNoteImages; ++i) {
        if (const QImage* image = attachments.imageOf(noteAttachments[i])) images.push_back(image);
    }
    // The image side follows the column: a width of 100 gives 84. A narrow column, or a key
    // without a width, gives 48.
    const double side = std::max(layout.widthsByKey.value(column.key, 0) - 16, 48.0);
    const pdf::ColumnAlign align = isFieldsList(block) ? pdf::ColumnAlign::center : pdf::ColumnAlign::start;
    std::vector<pdf::Element> stack;
    // A note of spaces alone adds no text, and then no gap above the images either.
    if (!note.trimmed().isEmpty()) {
        stack.push_back(pdf::text(sanitizePdfText(note), {.size = 9, .align = isFieldsList(block) ? pdf::HAlign::center
                                                                                                   : pdf::HAlign::start}));
    }
    if (!stack.empty() && !images.empty()) stack.push_back(pdf::gap(6));
    if (images.size() == 1) stack.push_back(noteImage(*images.front(), side));
    if (images.size() > 1) stack.push_back(noteImageGrid(images, side));
    pdf::Element content = pdf::column(std::move(stack), align);
    if (isFieldsList(block)) content = pdf::column({content}, pdf::ColumnAlign::center);
    return tableCellOf(std::move(content));
}

pdf::Element bodyCell(const ReportClassSelectorBlock& block, const ReportClassSelectorRow& row,
                      const ReportClassSelectorColumn& column, const RecordAttachmentExportData& attachments,
                      const ClassSelectorPdfTableLayout& layout) {
    const bool noteImagesAllowed = block.config && block.config->allowNoteImageAttachments;
    if (column.kind == Kind::note && noteImagesAllowed) return noteCell(block, row, column, attachments, layout);
    // The column keyed "field" is centred in every block; a fields list centres all its columns
    // except the student's name.
    const bool centred = column.key == QStringLiteral("field") || (isFieldsList(block) && column.kind != Kind::studentName);
    return tableCell(row.values.value(column.key), false, centred ? pdf::HAlign::center : pdf::HAlign::start);
}

std::vector<pdf::Element> heading(const ReportClassSelectorBlock& block) {
    const ReportBlockHeading texts = resolveReportClassSelectorBlockHeading(block);
    std::vector<pdf::Element> elements;
    // Puts a gap before a line only when another stands above it, so missing or empty lines leave
    // no hole.
    const auto add = [&](const std::optional<QString>& line, pdf::TextStyle style) {
        if (!line || line->isEmpty()) return;
        if (!elements.empty()) elements.push_back(pdf::gap(4));
        elements.push_back(pdf::text(*line, style));
    };
    add(texts.primaryText, {.size = 12, .bold = true});
    add(texts.secondaryText, {.size = 10, .colour = pdf::kSecondaryTextGrey});
    add(texts.className, {.size = 9, .colour = pdf::kSecondaryTextGrey});
    // A block without heading lines gets no space above its table.
    if (!elements.empty()) elements.push_back(pdf::gap(8));
    return elements;
}

}  // namespace

ClassSelectorPdfTableLayout resolveClassSelectorPdfTableLayout(const ReportClassSelectorBlock& block, double contentWidth) {
    int compiled = 0;
    if (block.isRecordsCompiler) {
        for (const ReportClassSelectorColumn& column : block.columns) {
            // The "field" column has its own fixed width and is not one of those that share the 99
            // points.
            if (column.kind == Kind::fieldValue && column.key != QStringLiteral("field")) ++compiled;
        }
    }
    compiled = std::max(compiled, 1);
    const bool hasNote = hasNoteColumn(block);
    const auto count = static_cast<double>(block.columns.size());
    // 1.8 is two outer rules of 0.9 and 0.8 is one inner rule, so these numbers must change
    // together with kOuterLine and kInnerLine.
    const double available = std::max(0.0, contentWidth - 1.8 - 0.8 * std::max(0.0, count - 1));

    std::vector<ColumnWidth> columnWidths;
    double fixed = 0;
    double weights = 0;
    for (const ReportClassSelectorColumn& column : block.columns) {
        columnWidths.push_back(columnWidthOf(block, column, compiled, hasNote));
        fixed += columnWidths.back().fixed;
        weights += columnWidths.back().weight;
    }
    // Fixed columns wider than the space leave the weighted ones at 0. With no weighted column the
    // unit is unused, and the check avoids dividing by 0.
    const double unit = weights > 0 ? std::max(0.0, available - fixed) / weights : 0;
    ClassSelectorPdfTableLayout layout;
    for (qsizetype i = 0; i < block.columns.size(); ++i) {
        const ColumnWidth& share = columnWidths[static_cast<std::size_t>(i)];
        const double width = share.weight > 0 ? share.weight * unit : share.fixed;
        layout.widths.push_back(width);
        // When two columns have the same key, the later width replaces the earlier one here, while
        // the list by position keeps both.
        layout.widthsByKey.insert(block.columns[i].key, width);
    }
    return layout;
}

std::vector<pdf::Element> classSelectorBlockElements(const ReportClassSelectorBlock& block,
                                                     const RecordAttachmentExportData& attachments,
                                                     double contentWidth, double pageContentHeight) {
    std::vector<pdf::Element> elements = heading(block);
    // The heading stays above the message, and no widths are needed.
    if (block.rows.isEmpty()) {
        elements.push_back(pdf::box({.border = pdf::BoxBorder::all(kInnerLine), .radius = 4},
                                    pdf::padding(pdf::Insets::all(12),
                                                 pdf::text(block.emptyMessage, {.size = 10, .colour = pdf::kSecondaryTextGrey}))));
        return elements;
    }
    const ClassSelectorPdfTableLayout layout = resolveClassSelectorPdfTableLayout(block, contentWidth);
    // A records compiler without header rows goes on to the ordinary table below, with a header
    // made from its column labels.
    if (block.isRecordsCompiler && !block.headerRows.isEmpty()) {
        for (pdf::Element& element : recordsCompilerTableElements(block, layout.widths, pageContentHeight))
            elements.push_back(std::move(element));
        return elements;
    }
    pdf::TableContent table{.columnWidths = layout.widths,
                            .headerRows = 1,
                            .repeatHeader = false,
                            .rules = {kOuterLine, kInnerLine, kInnerLine},
                            .cellAlign = pdf::VAlign::top};
    pdf::TableRow header{.fill = kHeaderFill};
    for (const ReportClassSelectorColumn& column : block.columns) {
        const bool centred = isFieldsList(block) || column.key == QStringLiteral("field");
        header.cells.push_back(tableCell(column.label, true, centred ? pdf::HAlign::center : pdf::HAlign::start));
    }
    table.rows.push_back(std::move(header));
    for (qsizetype i = 0; i < block.rows.size(); ++i) {
        pdf::TableRow body;
        // Rows count from 0 without the header, so the second, fourth and so on are shaded.
        if (i % 2 == 1) body.fill = kOddRowFill;
        for (const ReportClassSelectorColumn& column : block.columns) {
            // Cells follow block.columns, as the header and the widths do, so all three match by
            // position.
            body.cells.push_back(bodyCell(block, block.rows[i], column, attachments, layout));
        }
        table.rows.push_back(std::move(body));
    }
    elements.push_back(pdf::table(std::move(table)));
    return elements;
}

}  // namespace sk
