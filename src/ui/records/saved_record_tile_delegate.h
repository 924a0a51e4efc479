#pragma once

#include "ui/records/saved_record_tile.h"
#include "ui/theme/color_scheme.h"

#include <QStyledItemDelegate>

namespace sk {

// The background and text colours of a records-compiler badge, wherever one is drawn.
std::pair<QColor, QColor> compilerBadgeColors(CompilerBadgeTone tone, const ColorScheme& scheme);

// Paints saved-record tiles in a list view: the title on one line with the status badge after
// it, the subtitle, the pill, and a third line of badges (edited copy, records compiler) when
// there are any. Items carry their `SavedRecordTile` under `kTileRole`; a tile is selected when
// the view selects its row. In selection mode a check circle trails each tile. Badges show their
// names as tooltips.
class SavedRecordTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void setSelectionMode(bool on) { selectionMode_ = on; }
    bool selectionMode() const { return selectionMode_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    bool selectionMode_ = false;
};

}  // namespace sk
