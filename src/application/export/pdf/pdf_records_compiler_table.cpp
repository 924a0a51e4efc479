/*
 * Draws a class selector's compiled records as framed tables, one for each chunk of rows.
 * recordsCompilerTableElements measures the header rows, builds the header once from those
 * heights, gives the rows the page height that is left, and repeats the header in each chunk.
 * Splitting and drawing take row heights from the same estimate, so a chunk's planned height is
 * what its boxes get. The widths are read by position throughout: number first, name second,
 * answer last, compiled records between.
 */
#include "application/export/pdf/pdf_records_compiler_table.h"

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/column_element.h"
#include "application/export/pdf/padding_element.h"
#include "application/export/pdf/page_break_element.h"
#include "application/export/pdf/pdf_field_blocks.h"
#include "application/export/pdf/row_element.h"
#include "application/export/pdf/text_element.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace sk {
namespace {

constexpr double kHeaderFontSize = 8;
constexpr double kHeaderPadding = 4;
constexpr double kBodyFontSize = 7.5;
constexpr double kBodyPadding = 3;
// The height estimate takes 12 off a cell's width for this padding on both sides, so the two must
// change together.
constexpr double kCellSidePadding = 6;
constexpr double kLongestChunk = 560;
constexpr double kSpaceBelowHeader = 70;
// Both the estimate and the drawn text stop at this count; a change to only one of them would cut
// text or leave empty space.
constexpr int kMaxCellLines = 4;

const QColor kCompilerHeaderFill(236, 239, 241);
const QColor kShadedRow(245, 245, 245);
const pdf::Line kCellLine{0.8, QColor(69, 90, 100)};
const pdf::Line kFrameLine{0.9, QColor(38, 50, 56)};

// Where the columns stand: number, name, the compiled records, answer.
struct Columns {
    double number = 0;
    double name = 0;
    std::vector<double> compiled;
    double answer = 0;
};

// Widths of 30, 120, 60, 60 and 50 give number 30, name 120, compiled {60, 60} and answer 50. A
// column the list is too short for stays 0.
Columns columnsOf(const std::vector<double>& widths) {
    Columns columns;
    if (widths.empty()) return columns;
    columns.number = widths.front();
    if (widths.size() > 1) columns.name = widths[1];
    if (widths.size() > 2) columns.answer = widths.back();
    if (widths.size() > 3) columns.compiled.assign(widths.begin() + 2, widths.end() - 1);
    return columns;
}

// An index outside the row reads as empty text, including the -1 that `size() - 1` gives for a row
// without cells.
QString cellText(const QList<ReportClassSelectorHeaderCell>& cells, qsizetype index) {
    return index >= 0 && index < cells.size() ? cells[index].text : QString();
}

double headerEstimate(const QString& text, double width) {
    return estimateCompilerCellHeight(text, width, kHeaderFontSize, kHeaderPadding);
}

// A box of exactly `width` x `height` with its text centred in it (the name at the left), the
// text cut after four lines, lines along the bottom and right edges when asked.
struct CellLook {
    double fontSize = kBodyFontSize;
    bool bold = false;
    double verticalPadding = kBodyPadding;
    pdf::HAlign align = pdf::HAlign::center;
    std::optional<QColor> fill;
    bool bottomLine = true;
    bool rightLine = true;
};

// The text is sanitized and trimmed just as in estimateCompilerCellHeight, so what is drawn is
// what was measured. The estimate only guesses character widths; clipping keeps larger text inside
// the box.
pdf::Element cell(const QString& text, double width, double height, const CellLook& look) {
    pdf::BoxBorder border;
    if (look.bottomLine) border.bottom = kCellLine;
    if (look.rightLine) border.right = kCellLine;
    pdf::Element content = pdf::padding(
        pdf::Insets::symmetric(kCellSidePadding, look.verticalPadding),
        pdf::text(sanitizePdfText(text).trimmed(),
                  {.size = look.fontSize, .bold = look.bold, .align = look.align, .maxLines = kMaxCellLines}));
    return pdf::box({.width = width, .height = height, .fill = look.fill, .border = border,
                     .align = {look.align, pdf::VAlign::center}, .clip = true},
                    std::move(content));
}

CellLook headerLook(bool rightLine = true) {
    return {.fontSize = kHeaderFontSize, .bold = true, .verticalPadding = kHeaderPadding, .fill = kCompilerHeaderFill,
            .rightLine = rightLine};
}

pdf::Element headerCellsRow(const std::vector<CompilerHeaderCell>& cells, double height) {
    std::vector<pdf::RowChild> children;
    for (const CompilerHeaderCell& header : cells) children.emplace_back(cell(header.text, header.width, height, headerLook()));
    return pdf::row(std::move(children));
}

// The header rows between the side cells: the name column and the compiled record columns. A
// filter row stands under the row above it, which lends it its name cell.
pdf::Element middleHeaderRows(const ReportClassSelectorBlock& block, const Columns& columns,
                              const CompilerHeaderMetrics& metrics) {
    std::vector<pdf::Element> groups;
    const QList<ReportClassSelectorHeaderRow>& rows = block.headerRows;
    // Each pass takes one row and the filter rows right after it: plain, filter, filter, plain
    // makes the groups 0 to 2 and 3. As `end` starts past `i`, the loop moves on even when the
    // first row is itself a filter row.
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype end = i + 1;
        while (end < rows.size() && rows[end].isFilterRow) ++end;
        double groupHeight = 0;
        std::vector<pdf::Element> stacked;
        for (qsizetype j = i; j < end; ++j) {
            const double height = metrics.rowHeights[static_cast<std::size_t>(j)];
            groupHeight += height;
            stacked.push_back(headerCellsRow(compilerHeaderCells(rows[j], columns.compiled), height));
        }
        pdf::Element name = cell(cellText(rows[i].cells, 1), columns.name, groupHeight, headerLook());
        groups.push_back(pdf::row({name, pdf::column(std::move(stacked))}));
        i = end;
    }
    return pdf::column(std::move(groups));
}

pdf::Element mergedHeader(const ReportClassSelectorBlock& block, const Columns& columns,
                          const CompilerHeaderMetrics& metrics) {
    // last() needs at least one header row, which recordsCompilerTableElements checks first. The
    // side cells line up with the rows between them because totalHeight is the sum of rowHeights.
    const QList<ReportClassSelectorHeaderCell>& lowest = block.headerRows.last().cells;
    return pdf::row({cell(cellText(lowest, 0), columns.number, metrics.totalHeight, headerLook()),
                     middleHeaderRows(block, columns, metrics),
                     cell(cellText(lowest, lowest.size() - 1), columns.answer, metrics.totalHeight, headerLook(false))});
}

// The tallest cell sets the row's height. splitCompilerRowsIntoChunks adds up these heights and
// bodyRow draws with them, so both must keep using this function.
double bodyRowHeight(const ReportClassSelectorBlock& block, const ReportClassSelectorRow& row,
                     const std::vector<double>& widths) {
    double height = 20;
    for (qsizetype i = 0; i < block.columns.size(); ++i) {
        const double width = static_cast<std::size_t>(i) < widths.size() ? widths[static_cast<std::size_t>(i)] : 0;
        height = std::max(height, estimateCompilerCellHeight(row.values.value(block.columns[i].key), width,
                                                             kBodyFontSize, kBodyPadding));
    }
    return height;
}

// Cells draw only their bottom and right lines, so neighbours share one; the last row and last
// column leave theirs to the chunk's frame.
pdf::Element bodyRow(const ReportClassSelectorBlock& block, const ReportClassSelectorRow& row,
                     const std::vector<double>& widths, bool lastRow, bool shaded) {
    const double height = bodyRowHeight(block, row, widths);
    std::vector<pdf::RowChild> cells;
    for (qsizetype i = 0; i < block.columns.size(); ++i) {
        const ReportClassSelectorColumn& column = block.columns[i];
        const bool name = column.kind == ReportClassSelectorColumnKind::studentName;
        const double width = static_cast<std::size_t>(i) < widths.size() ? widths[static_cast<std::size_t>(i)] : 0;
        cells.emplace_back(cell(row.values.value(column.key), width, height,
                                {.align = name ? pdf::HAlign::start : pdf::HAlign::center,
                                 .fill = shaded ? std::optional<QColor>(kShadedRow) : QColor(Qt::white),
                                 .bottomLine = !lastRow,
                                 .rightLine = i + 1 < block.columns.size()}));
    }
    return pdf::row(std::move(cells));
}

// One chunk: a frame around the header and the chunk's rows, shaded by their place in the table.
pdf::Element chunkTable(const ReportClassSelectorBlock& block, const std::vector<double>& widths,
                        const pdf::Element& header, const std::vector<qsizetype>& rows) {
    std::vector<pdf::Element> parts{header};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Shading goes by the row's index in the block, so the stripes run on across chunks: a
        // chunk that starts at index 15 starts shaded.
        parts.push_back(bodyRow(block, block.rows[rows[i]], widths, i + 1 == rows.size(), rows[i] % 2 == 1));
    }
    // The frame's two lines come on top of the columns: widths that add up to 500 give a box of
    // 501.8.
    const double inner = std::accumulate(widths.begin(), widths.end(), 0.0);
    return pdf::box({.width = inner + 2 * kFrameLine.width, .border = pdf::BoxBorder::all(kFrameLine)},
                    pdf::column(std::move(parts)));
}

}  // namespace

// At width 60 and size 7.5, 48 pt are usable at 4.2 pt a character, so 11 fit a line. A text of 25
// characters then takes 3 lines, and with a padding of 3 the height is 3 * 9 + 6 = 33. One line
// would need 15 and is raised to 20.
double estimateCompilerCellHeight(const QString& text, double width, double fontSize, double verticalPadding) {
    const QString shown = sanitizePdfText(text).trimmed();
    // The lower bounds here and on `perLine` keep a very narrow column from giving a negative
    // width or a division by zero.
    const double usable = std::max(width - 12, 1.0);
    const int perLine = std::max(static_cast<int>(std::floor(usable / (0.56 * fontSize))), 1);
    int lines = 1;
    if (!shown.isEmpty()) {
        lines = 0;
        for (const QString& part : shown.split(QLatin1Char('\n'))) {
            qsizetype end = part.size();
            while (end > 0 && part[end - 1].isSpace()) --end;
            lines += end == 0 ? 1 : static_cast<int>((part.size() + perLine - 1) / perLine);
        }
    }
    const int counted = std::clamp(lines, 1, kMaxCellLines);
    return std::max(counted * fontSize * 1.2 + 2 * verticalPadding, 20.0);
}

std::vector<CompilerHeaderCell> compilerHeaderCells(const ReportClassSelectorHeaderRow& row,
                                                    const std::vector<double>& compiledWidths) {
    const QList<ReportClassSelectorHeaderCell>& cells = row.cells;
    const qsizetype count = cells.size();
    bool grouped = false;
    for (qsizetype i = 2; i <= count - 2; ++i) grouped = grouped || cells[i].span > 1;
    grouped = grouped && count >= 4;

    std::vector<CompilerHeaderCell> renders;
    if (grouped) {
        std::size_t column = 0;
        for (qsizetype i = 2; i <= count - 2; ++i) {
            double width = 0;
            // Spans use up the compiled widths from left to right: spans 2 and 1 over 40, 50 and
            // 60 give 90 and 60. A span below 1 counts as 1, and a cell left over once the widths
            // run out gets width 0.
            for (int spanned = 0; spanned < std::max(cells[i].span, 1) && column < compiledWidths.size(); ++spanned)
                width += compiledWidths[column++];
            renders.push_back({cells[i].text, width});
        }
        return renders;
    }
    for (std::size_t i = 0; i < compiledWidths.size(); ++i) {
        const auto index = static_cast<qsizetype>(i) + 2;
        // Stopping before the last cell keeps the answer's text out; columns beyond the row's
        // cells stay blank.
        renders.push_back({index < count - 1 ? cells[index].text : QString(), compiledWidths[i]});
    }
    return renders;
}

CompilerHeaderMetrics resolveCompilerHeaderMetrics(const ReportClassSelectorBlock& block,
                                                   const std::vector<double>& widths) {
    const Columns columns = columnsOf(widths);
    CompilerHeaderMetrics metrics;
    for (const ReportClassSelectorHeaderRow& row : block.headerRows) {
        double height = headerEstimate(cellText(row.cells, 1), columns.name);
        for (const CompilerHeaderCell& header : compilerHeaderCells(row, columns.compiled))
            height = std::max(height, headerEstimate(header.text, header.width));
        metrics.rowHeights.push_back(height);
        metrics.totalHeight += height;
    }
    if (block.headerRows.isEmpty()) return metrics;
    const QList<ReportClassSelectorHeaderCell>& lowest = block.headerRows.last().cells;
    const double sides = std::max(headerEstimate(cellText(lowest, 0), columns.number),
                                  headerEstimate(cellText(lowest, lowest.size() - 1), columns.answer));
    // Two rows of 20 with an answer heading of four lines, which needs 46.4, are 6.4 short, so the
    // last row becomes 26.4. Raising both values keeps totalHeight the sum of rowHeights.
    if (sides > metrics.totalHeight) {
        metrics.rowHeights.back() += sides - metrics.totalHeight;
        metrics.totalHeight = sides;
    }
    return metrics;
}

std::vector<std::vector<qsizetype>> splitCompilerRowsIntoChunks(const ReportClassSelectorBlock& block,
                                                                const std::vector<double>& widths,
                                                                double maxRowsHeight) {
    const qsizetype compiled = std::max<qsizetype>(block.columns.size() - 3, 0);
    const std::size_t mostRows = compiled >= 8 ? 10 : compiled >= 6 ? 12 : compiled >= 4 ? 14 : 16;
    const double limit = std::min(kLongestChunk, maxRowsHeight);
    std::vector<std::vector<qsizetype>> chunks;
    std::vector<qsizetype> chunk;
    double sum = 0;
    for (qsizetype i = 0; i < block.rows.size(); ++i) {
        const double height = bodyRowHeight(block, block.rows[i], widths);
        // The check for an empty chunk lets a row taller than the limit stand alone instead of
        // closing an empty chunk. With a limit of 100, rows of 40, 40 and 30 split after the
        // second, since 110 is too much.
        if (!chunk.empty() && (sum + height > limit + pdf::kPointTolerance || chunk.size() >= mostRows)) {
            chunks.push_back(std::exchange(chunk, {}));
            sum = 0;
        }
        chunk.push_back(i);
        sum += height;
    }
    // The rows after the last split; a block without rows gives no chunks.
    if (!chunk.empty()) chunks.push_back(std::move(chunk));
    return chunks;
}

std::vector<pdf::Element> recordsCompilerTableElements(const ReportClassSelectorBlock& block,
                                                       const std::vector<double>& widths, double pageContentHeight) {
    if (block.headerRows.isEmpty()) return {};
    const CompilerHeaderMetrics metrics = resolveCompilerHeaderMetrics(block, widths);
    const pdf::Element header = mergedHeader(block, columnsOf(widths), metrics);
    std::vector<pdf::Element> elements{pdf::pageBreakUnlessFree(metrics.totalHeight + kSpaceBelowHeader)};
    // Header and frame lines come off the page first: a page of 700 with a header of 40 leaves
    // 658.2, which the split then caps at 560.
    const double roomForRows = pageContentHeight - metrics.totalHeight - 2 * kFrameLine.width;
    bool first = true;
    for (const std::vector<qsizetype>& chunk : splitCompilerRowsIntoChunks(block, widths, roomForRows)) {
        if (!first) elements.push_back(pdf::pageBreak());
        first = false;
        elements.push_back(chunkTable(block, widths, header, chunk));
    }
    return elements;
}

}  // namespace sk
