/*
 * Compares incoming rows with the held ones by id and tells attached views the narrowest change it
 * recognises, falling back to a reset. Marks are held apart from the rows, so a change of mode or
 * selection repaints without touching the order. The map from id to row has to follow each change
 * of order, because lookups by id read nothing else.
 */
#include "ui/lists/modular_content_list_model.h"

namespace sk {
namespace {

// When an id occurs twice, the later row replaces the earlier one in the map.
QHash<QString, int> indexById(const std::vector<ModularListItem>& rows) {
    QHash<QString, int> byId;
    byId.reserve(qsizetype(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row) byId.insert(rows[std::size_t(row)].id, row);
    return byId;
}

// Compares a[i] with b[i + shift] for i in [from, to); the caller keeps both ranges within bounds.
bool sameIds(const std::vector<ModularListItem>& a, const std::vector<ModularListItem>& b, std::size_t from,
             std::size_t to, std::ptrdiff_t shift) {
    for (std::size_t i = from; i < to; ++i)
        if (a[i].id != b[std::size_t(std::ptrdiff_t(i) + shift)].id) return false;
    return true;
}

}  // namespace

void ModularContentListModel::setRows(std::vector<ModularListItem> rows) {
    if (rows.size() == rows_.size()) {
        bool sameOrder = true;
        for (std::size_t i = 0; i < rows.size() && sameOrder; ++i) sameOrder = rows[i].id == rows_[i].id;
        if (sameOrder) {
            // Compared before the move empties the argument. The id map stays as it is, since no
            // id changed its row.
            const bool same = rows == rows_;
            rows_ = std::move(rows);
            if (!same) announceAllChanged();
            return;
        }
        if (moveOneRow(rows)) {
            rows_ = std::move(rows);
            rowById_ = indexById(rows_);
            // A move says nothing about contents, which may have changed along with the order.
            announceAllChanged();
            return;
        }
    }
    // Views drop their current index and selection on a reset, so it is the last resort.
    beginResetModel();
    rows_ = std::move(rows);
    rowById_ = indexById(rows_);
    endResetModel();
}

// Needs equal sizes and at least one row, which setRows ensures: two empty lists already count as
// the same order. Trimming the equal head and tail leaves the span [first, last] that a single
// move must explain.
bool ModularContentListModel::moveOneRow(const std::vector<ModularListItem>& next) {
    std::size_t first = 0;
    while (first < next.size() && next[first].id == rows_[first].id) ++first;
    std::size_t last = next.size() - 1;
    while (last > first && next[last].id == rows_[last].id) --last;
    // A single differing position is a replaced id, not a move.
    if (first >= last) return false;
    // Moved down: the first row of the span went to its end, the others up by one.
    if (next[last].id == rows_[first].id && sameIds(rows_, next, first + 1, last + 1, -1)) {
        // Qt counts the destination before the row is taken out, hence last + 1. A B C D to B C A
        // D gives first 0 and last 2, so row 0 moves before row 3.
        beginMoveRows({}, int(first), int(first), {}, int(last) + 1);
        endMoveRows();
        return true;
    }
    // Moved up: the last row of the span went to its start.
    if (next[first].id == rows_[last].id && sameIds(rows_, next, first, last, 1)) {
        // Upwards the destination is the slot itself: A B C D to A D B C moves row 3 before row 1.
        beginMoveRows({}, int(last), int(last), {}, int(first));
        endMoveRows();
        return true;
    }
    return false;
}

void ModularContentListModel::setMarks(ModularListMarks marks) {
    if (marks == marks_) return;
    marks_ = std::move(marks);
    announceAllChanged();
}

void ModularContentListModel::announceAllChanged() {
    // With no rows the last index would be invalid.
    if (!rows_.empty()) Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
}

int ModularContentListModel::rowOf(const QString& id) const { return rowById_.value(id, -1); }

int ModularContentListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ModularContentListModel::data(const QModelIndex& index, int role) const {
    // item() does not check its range, so a bad index has to stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const ModularListItem& row = item(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row.title;
    case Qt::ToolTipRole:
        return row.metadata.subtitle.isEmpty() ? QVariant() : QVariant(row.metadata.subtitle);
    case IdRole:
        return row.id;
    case RouteRole:
        return row.route;
    case SelectedRole:
        // Ids left in the set count only while the mode is on.
        return marks_.selecting && marks_.selected.contains(row.id);
    case RemovedRole:
        return marks_.editing && marks_.removed.contains(row.id);
    case FixedRole:
        return row.metadata.isFixed();
    default:
        return {};
    }
}

QHash<int, QByteArray> ModularContentListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "id");
    names.insert(RouteRole, "route");
    names.insert(SelectedRole, "selected");
    names.insert(RemovedRole, "removed");
    names.insert(FixedRole, "fixed");
    return names;
}

}  // namespace sk
