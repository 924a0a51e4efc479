#pragma once

#include "ui/records/saved_record_tile.h"

#include <QAbstractListModel>
#include <QList>

namespace sk {

// The records the picker lists, one saved-record tile each (SavedRecordTileDelegate::kTileRole),
// with the record id under Qt::UserRole. Replaced whole after each change of the picker.
class RecordsPickerListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kRecordIdRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    void setTiles(QList<SavedRecordTile> tiles);
    const QList<SavedRecordTile>& tiles() const { return tiles_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<SavedRecordTile> tiles_;
};

}  // namespace sk
