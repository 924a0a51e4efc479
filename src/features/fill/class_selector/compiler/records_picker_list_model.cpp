/*
 * Hands a list of saved-record tiles to Qt views: a new list replaces the old one in a single
 * model reset, and each row answers by role with its tile, its record id or one line of text.
 */
#include "features/fill/class_selector/compiler/records_picker_list_model.h"

#include "ui/records/saved_record_tile_delegate.h"

namespace sk {

void RecordsPickerListModel::setTiles(QList<SavedRecordTile> tiles) {
    // An equal list returns before the reset, which would cost the views their selection and
    // current row.
    if (tiles == tiles_) return;
    beginResetModel();
    tiles_ = std::move(tiles);
    endResetModel();
}

int RecordsPickerListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(tiles_.size());
}

QVariant RecordsPickerListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= tiles_.size()) return {};
    const SavedRecordTile& tile = tiles_.at(index.row());
    switch (role) {
        case SavedRecordTileDelegate::kTileRole: return QVariant::fromValue(tile);
        case kRecordIdRole: return tile.recordId;
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return tile.title + QStringLiteral(", ") + tile.subtitle;
        default: return {};
    }
}

}  // namespace sk
