#pragma once

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace sk {

struct SecondaryPanelItem;

// Paints one tile of a secondary panel in the installed theme: the rounded frame (selected:
// the primary border and a soft shadow), the code avatar, picture or icon with its pin mark,
// the title with its "Inactive" badge, the subtitle and a trailing chip; placeholder rows as
// plain bars.
class SecondaryPanelItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPixmap avatarPixmap(const SecondaryPanelItem& item, qreal devicePixelRatio) const;
    QPixmap leadingPixmap(const SecondaryPanelItem& item, const QColor& color, qreal devicePixelRatio) const;

    mutable QHash<QString, QPixmap> pixmaps_;  // avatars, pictures and icons by what they show
};

}  // namespace sk
