#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/layout_values.h"

#include <QColor>

#include <optional>
#include <vector>

namespace sk::pdf {

struct TableRow {
    std::vector<Element> cells;  // one per column; missing cells are empty, extra ones ignored
    std::optional<QColor> fill;  // under the whole row
};

// The rules of a table. Each takes its own width between the cells: a table of n columns is
// 2 x outer + the column widths + (n - 1) x vertical wide.
struct TableRules {
    Line outer;       // the frame
    Line horizontal;  // between rows
    Line vertical;    // between columns
};

struct TableContent {
    std::vector<qreal> columnWidths;  // fixed, in points
    std::vector<TableRow> rows;       // the header rows first
    int headerRows = 0;
    // Whether the header rows are drawn again at the top of each page the table continues on.
    bool repeatHeader = false;
    TableRules rules;
    VAlign cellAlign = VAlign::top;  // of each cell within its row's height
};

// A table of fixed column widths. Each cell is laid out at exactly its column's width; a row is as
// tall as its tallest cell. As content of a page flow the table continues on the next page
// between rows (never inside one), each part in its own frame; the header rows never stand on a
// page without a body row below them. A row taller than an empty page fails the flow's layout.
Element table(TableContent tableContent);

}  // namespace sk::pdf
