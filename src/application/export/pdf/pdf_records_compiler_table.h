#pragma once

#include "application/export/pdf/element.h"
#include "application/export/report_export_blocks.h"

#include <QString>

#include <vector>

namespace sk {

// The table of a class selector that compiles earlier records, drawn from boxes of exact size:
// a header whose number and answer cells span all its rows and whose cells span the compiled
// record columns they name, then one row per student. The rows go in chunks that each fit a page,
// every chunk a whole table with the header again, every chunk after the first on a new page.
// Column widths come from the per-student table's layout (pdf_class_selector_table.h), in
// column order: number, name, one per compiled record, answer.

// The height a cell's text needs: its lines at about 0.56 of the font size a character (a line
// feed starts a line), at most four, 1.2 times the font size each, with the padding above and
// below; at least 20 pt.
double estimateCompilerCellHeight(const QString& text, double width, double fontSize, double verticalPadding);

// One header cell over the compiled record columns.
struct CompilerHeaderCell {
    QString text;
    double width = 0;

    bool operator==(const CompilerHeaderCell&) const = default;
};

// The cells of a header row over the compiled record columns: one per cell of the row, as wide as
// the columns it spans, when one of them spans several; else one per column.
std::vector<CompilerHeaderCell> compilerHeaderCells(const ReportClassSelectorHeaderRow& row,
                                                    const std::vector<double>& compiledWidths);

struct CompilerHeaderMetrics {
    std::vector<double> rowHeights;  // one per header row
    double totalHeight = 0;

    bool operator==(const CompilerHeaderMetrics&) const = default;
};

// The heights of the header rows (8 pt bold text, 4 pt above and below); the lowest row grows when
// the number or answer heading needs more than all rows together.
CompilerHeaderMetrics resolveCompilerHeaderMetrics(const ReportClassSelectorBlock& block,
                                                   const std::vector<double>& widths);

// The student rows in chunks, as indexes into the block's rows: at most 16 rows a chunk (14 from
// 4 compiled records, 12 from 6, 10 from 8), and rows of at most `maxRowsHeight` together, never
// more than 560 pt. A chunk holds at least one row.
std::vector<std::vector<qsizetype>> splitCompilerRowsIntoChunks(const ReportClassSelectorBlock& block,
                                                                const std::vector<double>& widths,
                                                                double maxRowsHeight);

// The elements of the table: a page break unless the header and 70 pt more fit, then each chunk,
// from the second on after a page break. `pageContentHeight` is the least height between the
// bands of the record's pages, so that every chunk fits the page it starts.
std::vector<pdf::Element> recordsCompilerTableElements(const ReportClassSelectorBlock& block,
                                                       const std::vector<double>& widths, double pageContentHeight);

}  // namespace sk
