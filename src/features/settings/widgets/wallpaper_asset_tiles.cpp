/*
 * Supplies the model, the tile painting and the column rule for a grid of the catalog's
 * wallpapers. The model keeps only the chosen path and takes its rows from the catalog; the
 * delegate asks it for label, path and selection through roles and paints each tile from them.
 * Scaled pictures are kept in the delegate, so hovering, focusing or choosing a tile redraws only
 * the frame, sparkle and label around a ready image.
 */
#include "features/settings/widgets/wallpaper_asset_tiles.h"

#include "application/settings/secondary_panel_wallpaper_catalog.h"
#include "ui/panels/panel_wallpaper.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/program_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

namespace sk {
namespace {

constexpr int kTileInset = 8;
constexpr int kLabelGap = 8;
constexpr int kLabelPixels = 12;
constexpr int kTileSparkleSize = 56;

// Up to two lines of `text` in `width`, the second ending in an ellipsis when the text is longer.
QStringList twoLines(const QString& text, const QFont& font, int width) {
    QTextLayout layout(text, font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With one line already taken, the second gets the whole rest of the text and not just
        // what the layout fitted, so that elidedText can see whether something is left over. It
        // returns a rest that fits unchanged.
        if (lines.size() == 1) {
            lines << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

WallpaperAssetListModel::WallpaperAssetListModel(QObject* parent) : QAbstractListModel(parent) {}

// The rows that lose and gain the mark are not looked up; all rows are reported, but only for
// SelectedRole, as nothing else changed. Choosing the same path again emits nothing.
void WallpaperAssetListModel::setSelected(const std::optional<QString>& assetPath) {
    if (assetPath == selected_) return;
    selected_ = assetPath;
    if (rowCount() > 0) Q_EMIT dataChanged(index(0), index(rowCount() - 1), {SelectedRole});
}

int WallpaperAssetListModel::rowCount(const QModelIndex& parent) const {
    // A list has no children, so a valid parent must answer 0.
    return parent.isValid() ? 0 : static_cast<int>(secondaryPanelWallpaperCatalog().size());
}

QVariant WallpaperAssetListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const QString& path = secondaryPanelWallpaperCatalog().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return tr("Default wallpaper %1").arg(index.row() + 1);
    // With nothing chosen the optional is empty and equals no path, so no row is marked.
    case SelectedRole: return selected_ == path;
    case AssetPathRole: return path;
    default: return {};
    }
}

ColumnCardGridColumns wallpaperTileColumns(int width) {
    if (width >= 620) return {5, 0.82};
    if (width >= 460) return {4, 0.82};
    return {3, 0.82};
}

// The key holds path, size and pixel ratio, as in "a.png|100x80@2", because a change in any of
// them needs a new image. Entries are not dropped, so each new tile size adds one per picture
// painted.
QImage WallpaperAssetTileDelegate::tilePicture(const QString& assetPath, const QSize& size, qreal devicePixelRatio) const {
    const QString key = QStringLiteral("%1|%2x%3@%4").arg(assetPath).arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    if (const auto kept = pictures_.find(key); kept != pictures_.end()) return kept->second;
    // The image is made in device pixels: 100 by 80 at a ratio of 2 gives 200 by 160. Setting the
    // ratio before the painter opens lets the drawing below use logical sizes.
    QImage tile(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    tile.setDevicePixelRatio(devicePixelRatio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(QPointF(0, 0), size), 14, 14);
    painter.setClipPath(corners);
    // A path without a resource leaves the tile transparent, and that empty tile is kept as well.
    if (const std::optional<QString> resource = secondaryPanelWallpaperResource(assetPath)) {
        const ProgramPicture picture = ProgramPicture::load(*resource);
        picture.paint(painter, wallpaperCoverRect(picture.size(), size));
    }
    painter.end();
    pictures_.emplace(key, tile);
    return tile;
}

void WallpaperAssetTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const ColorScheme scheme = installedColorScheme();
    const bool selected = index.data(WallpaperAssetListModel::SelectedRole).toBool();
    const bool focused = option.state & QStyle::State_HasFocus;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts a pen of width 1 on pixel centres, which keeps the outline sharp
    // and inside the cell.
    const QRectF tile = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setPen(QPen(selected ? scheme.primary : scheme.outlineVariant, selected ? 2 : 1));
    painter->setBrush(option.state & QStyle::State_MouseOver ? scheme.surfaceContainerLow : scheme.surfaceContainerLowest);
    painter->drawRoundedRect(tile, 20, 20);
    if (focused) {
        painter->setPen(QPen(withOpacity(scheme.primary, 0.6), 2, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        // The ring lies 3 inside the frame, so its radius is 20 - 3 = 17 to run parallel to the
        // corners.
        painter->drawRoundedRect(tile.adjusted(3, 3, -3, -3), 17, 17);
    }

    QFont label = sizedFont(option.font, kLabelPixels, selected ? QFont::DemiBold : QFont::Normal);
    const QFontMetrics metrics(label);
    const QRect inner = option.rect.adjusted(kTileInset, kTileInset, -kTileInset, -kTileInset);
    const QStringList lines = twoLines(index.data(Qt::DisplayRole).toString(), label, inner.width());
    // Room for two lines is kept even for a short label, so pictures in equal cells have equal
    // heights. In a cell 195 high with a font height of 15, the picture gets 195 - 16 - 30 - 8 =
    // 141.
    const int labelHeight = metrics.height() * 2;
    const QRect picture(inner.topLeft(), QSize(inner.width(), std::max(0, inner.height() - labelHeight - kLabelGap)));
    if (!picture.isEmpty()) {
        painter->drawImage(picture.topLeft(), tilePicture(index.data(WallpaperAssetListModel::AssetPathRole).toString(),
                                                          picture.size(), painter->device()->devicePixelRatioF()));
        // QRect's right and bottom are the last pixel inside, hence the + 1. Of the 56 pixels, 42
        // reach into the picture and 14 lie beyond its corner, where the clip cuts them off.
        const QRectF sparkle(picture.right() + 1 - kTileSparkleSize * 0.75, picture.bottom() + 1 - kTileSparkleSize * 0.75,
                             kTileSparkleSize, kTileSparkleSize);
        painter->save();
        QPainterPath corners;
        corners.addRoundedRect(QRectF(picture), 14, 14);
        painter->setClipPath(corners);
        paintCachedMaterialIcon(*painter, u"auto_awesome", sparkle, withOpacity(scheme.primary, 0.34));
        // Ends the clip to the picture; with it still set, the label below would not be drawn.
        painter->restore();
    }
    painter->setFont(label);
    painter->setPen(selected ? scheme.primary : scheme.onSurface);
    int top = picture.bottom() + 1 + kLabelGap;
    for (const QString& line : lines) {
        painter->drawText(QRect(inner.left(), top, inner.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += metrics.height();
    }
    painter->restore();
}

// The tile asks for no size of its own and gives back the cell it was handed.
QSize WallpaperAssetTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return option.rect.size();
}

WallpaperAssetGrid::WallpaperAssetGrid(QWidget* parent)
    : ColumnCardGrid(wallpaperTileColumns, WallpaperAssetListModel::SelectedRole, parent) {
    setObjectName(QStringLiteral("WallpaperAssetGrid"));
}

}  // namespace sk
