/*
 * Serves outline rows to a Qt list view and swaps them with the smallest notice the view needs: a
 * reset, a data change or nothing. The rows carry their own selected and enabled state, which the
 * roles and flags pass on.
 */
#include "ui/panels/form_outline_list_model.h"

namespace sk {

void FormOutlineListModel::setRows(std::vector<FormOutlineRow> rows) {
    // A new count means a reset, after which the view has no current index; callers that need it
    // must note it beforehand.
    if (rows.size() != rows_.size()) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    // Equal rows send no signal, so nothing is repainted.
    if (rows == rows_) return;
    rows_ = std::move(rows);
    if (!rows_.empty()) Q_EMIT dataChanged(index(0), index(int(rows_.size()) - 1));
}

int FormOutlineListModel::rowOf(const QString& entryId) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].entry.id == entryId) return int(i);
    return -1;
}

int FormOutlineListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant FormOutlineListModel::data(const QModelIndex& index, int role) const {
    // row() does not check its index, so this must come first.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const FormOutlineRow& shown = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return shown.label;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return shown.supportingText ? shown.typeLabel + QStringLiteral(", ") + *shown.supportingText : shown.typeLabel;
    case SelectedRole: return shown.selected;
    case EntryIdRole: return shown.entry.id;
    default: return {};
    }
}

Qt::ItemFlags FormOutlineListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount()) return Qt::NoItemFlags;
    return row(index.row()).enabled ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace sk
