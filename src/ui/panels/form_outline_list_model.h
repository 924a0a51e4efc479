#pragma once

#include "ui/panels/form_outline_rows.h"

#include <QAbstractListModel>

#include <vector>

namespace sk {

// The rows of a form's outline. Display is the label, ToolTip the supporting text; the delegate
// reads the whole row through row(). A disabled row is not enabled as an item, so it takes no
// click and no Enter.
class FormOutlineListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SelectedRole = Qt::UserRole + 1, EntryIdRole };

    using QAbstractListModel::QAbstractListModel;

    // Takes the new rows: with the same count they are updated in place, so the view keeps its
    // scroll position and current row.
    void setRows(std::vector<FormOutlineRow> rows);
    const FormOutlineRow& row(int index) const { return rows_[std::size_t(index)]; }
    const std::vector<FormOutlineRow>& rows() const { return rows_; }
    // The row of the entry with that id; -1 when none.
    int rowOf(const QString& entryId) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<FormOutlineRow> rows_;
};

}  // namespace sk
