#pragma once

#include "ui/lists/column_card_grid.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <map>
#include <optional>

namespace sk {

// The built-in wallpapers of the catalog, one row each in catalog order, labelled "Default
// wallpaper n" from 1, and which one is chosen.
class WallpaperAssetListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SelectedRole = Qt::UserRole + 1, AssetPathRole };

    explicit WallpaperAssetListModel(QObject* parent = nullptr);

    void setSelected(const std::optional<QString>& assetPath);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::optional<QString> selected_;
};

// 5 columns from 620 wide, 4 from 460, else 3; each cell 0.82 as wide as it is high.
ColumnCardGridColumns wallpaperTileColumns(int width);

// Paints one wallpaper tile: the picture cut to cover its box with a sparkle over its corner, and
// the label under it, in a rounded tile outlined in the primary colour (2 wide) when chosen.
// Each picture is drawn once per tile size and kept.
class WallpaperAssetTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The picture of `assetPath` covering `size` with corners of 14, drawn once and kept.
    QImage tilePicture(const QString& assetPath, const QSize& size, qreal devicePixelRatio) const;

private:
    mutable std::map<QString, QImage> pictures_;
};

// The grid of the catalog's wallpapers.
class WallpaperAssetGrid final : public ColumnCardGrid {
    Q_OBJECT
public:
    explicit WallpaperAssetGrid(QWidget* parent = nullptr);
};

}  // namespace sk
