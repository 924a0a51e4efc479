#pragma once

#include <QStyledItemDelegate>

namespace sk {

// Paints one row of the suggestion source dialog: a leading mark (the None or Classes glyph, or
// a group's code avatar in its colour), the title and an optional subtitle in plain text, and a
// check mark on a tinted background for the current source, a chevron for the others.
class SuggestionSourceRowDelegate final : public QStyledItemDelegate {
public:
    enum Role {
        subtitleRole = Qt::UserRole + 1,  // QString; empty: none
        glyphRole,                        // QString, a Material icon name; empty: the avatar
        avatarTextRole,                   // QString
        avatarColorRole,                  // QColor
        markedRole,                       // bool
    };

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace sk
