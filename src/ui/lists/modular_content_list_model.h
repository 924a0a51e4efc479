#pragma once

#include "ui/lists/modular_list_item.h"

#include <QAbstractListModel>
#include <QSet>

#include <vector>

namespace sk {

// How the rows show beside their order: the list's mode and the ids marked in it.
struct ModularListMarks {
    bool editing = false;
    bool selecting = false;
    QSet<QString> selected;
    QSet<QString> removed;  // soft-deleted in the draft, dimmed until saved
    bool operator==(const ModularListMarks&) const = default;
};

// The rows a modular list displays, in displayed order. A new order that moves one row is
// reported as a row move, the same ids in the same order as changed data, anything else as a
// reset. The display and accessible text of a row is its title. Main thread only.
class ModularContentListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1, RouteRole, SelectedRole, RemovedRole, FixedRole };

    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<ModularListItem> rows);
    void setMarks(ModularListMarks marks);

    const std::vector<ModularListItem>& rows() const { return rows_; }
    const ModularListItem& item(int row) const { return rows_[std::size_t(row)]; }
    const ModularListMarks& marks() const { return marks_; }
    // The row of the id, or -1.
    int rowOf(const QString& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Reports the move when `next` is the current order with one row moved.
    bool moveOneRow(const std::vector<ModularListItem>& next);
    void announceAllChanged();

    std::vector<ModularListItem> rows_;
    QHash<QString, int> rowById_;
    ModularListMarks marks_;
};

}  // namespace sk
