/*
 * Measures a table once, then paints or splits it through lightweight parts that share the
 * measurements. The element made by table() lays every cell out at its column's width, gathers the
 * rows into one LaidOutTable and returns a TableLayout over all of them. Splitting creates further
 * TableLayouts on the same LaidOutTable with other row ranges, so no cell is laid out twice.
 * Sizing, splitting and painting take their rows from the same index list, which keeps a part's
 * measured height equal to what it draws.
 */
#include "application/export/pdf/table_element.h"

#include <QPainter>

#include <numeric>

namespace sk::pdf {
namespace {

// A measured row. `cells` holds one layout per column, and `height` is that of the tallest, so
// shorter cells have spare height to be aligned in.
struct LaidOutRow {
    std::vector<LayoutPtr> cells;
    qreal height = 0;
    std::optional<QColor> fill;
};

// Everything the parts of one laid-out table share.
struct LaidOutTable {
    std::vector<qreal> columnWidths;
    std::vector<LaidOutRow> rows;
    // The first `headerRows` entries of `rows` are the header; body ranges start at this index.
    std::size_t headerRows = 0;
    bool repeatHeader = false;
    TableRules rules;
    VAlign cellAlign = VAlign::top;

    // Columns of 100 and 50 with an outer rule of 1 and a vertical rule of 0.5 give 2 + 150 + 0.5
    // = 152.5. Without columns, the unsigned `size() - 1` would wrap round, hence the check.
    qreal width() const {
        const qreal columns = std::accumulate(columnWidths.begin(), columnWidths.end(), qreal(0));
        const qreal inner = columnWidths.empty() ? 0 : rules.vertical.width * static_cast<qreal>(columnWidths.size() - 1);
        return 2 * rules.outer.width + columns + inner;
    }
};

// One part of a table: the header rows when it shows them, then the body rows [first, end).
class TableLayout final : public Layout, public std::enable_shared_from_this<TableLayout> {
public:
    // `first` and `end` index into the table's full row list, header included. The base class is
    // initialised before the members, so `*table` is still readable there and is moved from only
    // afterwards.
    TableLayout(std::shared_ptr<const LaidOutTable> table, bool withHeader, std::size_t first, std::size_t end)
        : Layout(QSizeF(table->width(), heightOf(*table, rowsOf(*table, withHeader, first, end)))),
          table_(std::move(table)),
          withHeader_(withHeader),
          first_(first),
          end_(end) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        const LaidOutTable& t = *table_;
        const qreal outer = t.rules.outer.width;
        const qreal innerWidth = size().width() - 2 * outer;
        const qreal innerHeight = size().height() - 2 * outer;
        qreal y = topLeft.y() + outer;
        bool firstRow = true;
        for (const std::size_t index : rowsOf(t, withHeader_, first_, end_)) {
            if (!firstRow) {
                fillRule(painter, QRectF(topLeft.x() + outer, y, innerWidth, t.rules.horizontal.width), t.rules.horizontal);
                // The rule's width is added even when the rule is invisible, because heightOf()
                // counts it too.
                y += t.rules.horizontal.width;
            }
            firstRow = false;
            paintRow(painter, t.rows[index], QPointF(topLeft.x() + outer, y), innerWidth);
            y += t.rows[index].height;
        }
        qreal x = topLeft.x() + outer;
        // Vertical rules come after the rows, so the row fills do not cover them, and each runs
        // unbroken through the horizontal rules. Writing `column + 1 <` keeps the unsigned
        // comparison right for a table without columns.
        for (std::size_t column = 0; column + 1 < t.columnWidths.size(); ++column) {
            x += t.columnWidths[column];
            fillRule(painter, QRectF(x, topLeft.y() + outer, t.rules.vertical.width, innerHeight), t.rules.vertical);
            x += t.rules.vertical.width;
        }
        paintFrame(painter, QRectF(topLeft, size()), t.rules.outer);
    }

    // Adds body rows while the part, with its header, rules and frame, still fits. With a header
    // of 20, body rows of 30 and no rules, a height of 85 takes two rows (80), since a third would
    // need 110.
    std::optional<LayoutSplit> splitAt(qreal height) const override {
        const LaidOutTable& t = *table_;
        std::size_t end = first_;
        while (end < end_ && heightOf(t, rowsOf(t, withHeader_, first_, end + 1)) <= height + kPointTolerance) ++end;
        // A null head means nothing fits here, not even one body row below the header, so the
        // whole part is handed back as the rest.
        if (end == first_) return LayoutSplit{nullptr, shared_from_this()};
        LayoutPtr head = std::make_shared<TableLayout>(table_, withHeader_, first_, end);
        // The remainder shows the header only if it repeats, and its own height then includes it.
        // When no rows are left the rest is null.
        LayoutPtr rest = end < end_ ? std::make_shared<TableLayout>(table_, t.repeatHeader, end, end_) : nullptr;
        return LayoutSplit{std::move(head), std::move(rest)};
    }

private:
    // The indices of the rows a part shows, in drawing order. With one header row and the range
    // [4, 6) this is 0, 4, 5, or just 4, 5 without the header.
    static std::vector<std::size_t> rowsOf(const LaidOutTable& table, bool withHeader, std::size_t first,
                                           std::size_t end) {
        std::vector<std::size_t> rows;
        if (withHeader) {
            for (std::size_t i = 0; i < table.headerRows; ++i) rows.push_back(i);
        }
        for (std::size_t i = first; i < end; ++i) rows.push_back(i);
        return rows;
    }

    // Must add up the same steps as paint(). Rows of 20 and 30 with an outer rule of 1 and a
    // horizontal rule of 0.5 make 2 + 50 + 0.5 = 52.5.
    static qreal heightOf(const LaidOutTable& table, const std::vector<std::size_t>& rows) {
        qreal height = 2 * table.rules.outer.width;
        for (const std::size_t index : rows) height += table.rows[index].height;
        if (rows.size() > 1) height += table.rules.horizontal.width * static_cast<qreal>(rows.size() - 1);
        return height;
    }

    static void fillRule(QPainter& painter, const QRectF& strip, const Line& line) {
        if (line.visible()) painter.fillRect(strip, line.colour);
    }

    // Filled strips lie wholly inside `area`, in the space that the part's size reserves for the
    // outer rule.
    static void paintFrame(QPainter& painter, const QRectF& area, const Line& line) {
        if (!line.visible()) return;
        const qreal w = line.width;
        painter.fillRect(QRectF(area.left(), area.top(), area.width(), w), line.colour);
        painter.fillRect(QRectF(area.left(), area.bottom() - w, area.width(), w), line.colour);
        painter.fillRect(QRectF(area.left(), area.top(), w, area.height()), line.colour);
        painter.fillRect(QRectF(area.right() - w, area.top(), w, area.height()), line.colour);
    }

    void paintRow(QPainter& painter, const LaidOutRow& row, QPointF topLeft, qreal innerWidth) const {
        const LaidOutTable& t = *table_;
        // The fill spans the full inner width, including the gaps between columns where paint()
        // later draws the vertical rules.
        if (row.fill) painter.fillRect(QRectF(topLeft, QSizeF(innerWidth, row.height)), *row.fill);
        qreal x = topLeft.x();
        for (std::size_t column = 0; column < row.cells.size(); ++column) {
            const LayoutPtr& cell = row.cells[column];
            cell->paint(painter, QPointF(x, topLeft.y() + alignedOffset(t.cellAlign, row.height - cell->size().height())));
            // Has to advance exactly as paint() does for the vertical rules, or the cells drift
            // away from them.
            x += t.columnWidths[column] + t.rules.vertical.width;
        }
    }

    std::shared_ptr<const LaidOutTable> table_;
    bool withHeader_;
    std::size_t first_;
    std::size_t end_;
};

class TableElement final : public ElementNode {
public:
    explicit TableElement(TableContent tableContent) : content_(std::move(tableContent)) {}

    // The offered width range is ignored: the columns are fixed, so the table may come out wider
    // than its parent's maximum.
    LayoutPtr layout(const LayoutContext& context, WidthRange) const override {
        auto table = std::make_shared<LaidOutTable>();
        table->columnWidths = content_.columnWidths;
        // Negative counts become 0 before the conversion to unsigned, and 5 header rows in a table
        // of 3 become 3, so header indices stay within `rows`.
        table->headerRows = std::min<std::size_t>(std::max(content_.headerRows, 0), content_.rows.size());
        table->repeatHeader = content_.repeatHeader;
        table->rules = content_.rules;
        table->cellAlign = content_.cellAlign;
        for (const TableRow& row : content_.rows) {
            LaidOutRow laidOut{{}, 0, row.fill};
            // Runs over the columns, not the row's cells: a missing cell is laid out from a null
            // element, so every row ends up with one layout per column.
            for (std::size_t column = 0; column < content_.columnWidths.size(); ++column) {
                const Element cell = column < row.cells.size() ? row.cells[column] : nullptr;
                laidOut.cells.push_back(layoutOf(cell, context, WidthRange::exactly(content_.columnWidths[column])));
                laidOut.height = std::max(laidOut.height, laidOut.cells.back()->size().height());
            }
            table->rows.push_back(std::move(laidOut));
        }
        // Both bounds are read before `table` is moved into the call below.
        const std::size_t first = table->headerRows;
        const std::size_t end = table->rows.size();
        return std::make_shared<TableLayout>(std::move(table), true, first, end);
    }

private:
    TableContent content_;
};

}  // namespace

Element table(TableContent tableContent) { return std::make_shared<TableElement>(std::move(tableContent)); }

}  // namespace sk::pdf
