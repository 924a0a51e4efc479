#pragma once

#include "ui/panels/secondary_panel_item.h"

#include <QAbstractListModel>

#include <vector>

namespace sk {

// The tiles of one list of a secondary panel. Display is the title, ToolTip the subtitle; the
// delegate reads the whole tile through item().
class SecondaryPanelItemListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SelectedRole = Qt::UserRole + 1, EnabledRole };

    using QAbstractListModel::QAbstractListModel;

    // Takes the new tiles: rows that keep their count are updated in place, so a view keeps its
    // scroll position and current row when only texts or marks change.
    void setItems(std::vector<SecondaryPanelItem> items);
    const SecondaryPanelItem& item(int row) const { return items_[static_cast<std::size_t>(row)]; }
    const std::vector<SecondaryPanelItem>& items() const { return items_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<SecondaryPanelItem> items_;
};

}  // namespace sk
