/*
 * Feeds the tiles to the view and answers its questions about them; the delegate's references from
 * item() last only until the next setItems().
 */
#include "ui/panels/secondary_panel_item_list_model.h"

namespace sk {

void SecondaryPanelItemListModel::setItems(std::vector<SecondaryPanelItem> items) {
    if (items.size() != items_.size()) {
        // Views must hear of the reset before the rows change, so the assignment stays between the
        // two calls.
        beginResetModel();
        items_ = std::move(items);
        endResetModel();
        return;
    }
    items_ = std::move(items);
    // An empty list has no first or last index to report.
    if (!items_.empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

int SecondaryPanelItemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant SecondaryPanelItemListModel::data(const QModelIndex& index, int role) const {
    // Checked here because item() does not check the row.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const SecondaryPanelItem& tile = item(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return tile.title;
        case Qt::ToolTipRole:
            return tile.subtitle.isEmpty() ? QVariant() : QVariant(tile.subtitle);
        case SelectedRole:
            return tile.effectivelySelected();
        case EnabledRole:
            return tile.enabled();
        default:
            return {};
    }
}

Qt::ItemFlags SecondaryPanelItemListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Without a tap a tile, such as a plain separator, can be neither selected nor activated.
    return item(index.row()).enabled() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace sk
