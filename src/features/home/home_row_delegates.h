#pragma once

#include "features/home/home_row_list.h"

#include <QFont>
#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>

#include <optional>

namespace sk {

// The fonts of a timeline tile's title, subtitle and time.
struct HomeTimelineFonts {
    QFont title;
    QFont subtitle;
    QFont label;
};

// A home list tile: a 45-high rounded row with the icon or avatar, the title, the subtitle at the
// end (at most 120 wide) and a chevron; 8 below every row but the last.
class HomeListTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// A timeline row: the entry's node at the start edge joined to its neighbours by 2.5-wide
// connectors, and 14 beside it the tile with the title, the subtitle (2 lines at most), the
// relative time and a chevron; 10 below every tile but the last.
class HomeTimelineDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static constexpr qsizetype kMostKeptSubtitles = 64;

    // The row's fonts made from the view's `base`, kept while it stays the same.
    const HomeTimelineFonts& fontsOf(const QFont& base) const;
    void paintTimelineWords(QPainter& painter, const QRect& tile, const HomeTimelineFonts& fonts, int textWidth,
                            const HomeListRow& row) const;
    // The subtitle's lines at the width (at most two), kept: the view asks every row's height on
    // each layout and the row paints them, with words that rarely change.
    const QStringList& subtitleLines(const QFont& font, int width, const QString& text) const;

    mutable QHash<QString, QStringList> keptLines_;  // by text, in `linesFont_` at `linesWidth_`
    mutable QFont linesFont_;
    mutable int linesWidth_ = -1;
    mutable HomeRowLook look_;
    mutable QFont fontsBase_;
    mutable std::optional<HomeTimelineFonts> fonts_;
};

}  // namespace sk
