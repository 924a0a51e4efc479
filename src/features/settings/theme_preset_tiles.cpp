/*
 * Offers the colour presets as rows of a list, chooses the grid's column count from its width and
 * paints a preset's tile. The model stores only which preset is chosen; order, names and preview
 * colours are looked up when asked for. The delegate reads all of a row through the model's roles,
 * so a new choice shows once dataChanged has been emitted for the rows it touches. The tile's
 * colours come from the scheme installed at the time of painting.
 */
#include "features/settings/theme_preset_tiles.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/color_scheme_presets.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QPainter>
#include <QTextLayout>

namespace sk {
namespace {

// Less the insets of 10 above and below and the swatches' 18, this leaves 50 for the name, or 25
// for each of its two lines. A larger name font needs a taller tile.
constexpr int kTileHeight = 88;
constexpr int kInsetX = 12;
constexpr int kInsetY = 10;
constexpr int kNamePixels = 14;
constexpr int kPresetCheckSize = 18;

}  // namespace

ThemePresetListModel::ThemePresetListModel(QObject* parent) : QAbstractListModel(parent) {}

// Makes no check of its own: the index must be valid and its row within appThemeSchemes. data()
// makes sure of that before calling.
ColorSchemePreset ThemePresetListModel::presetAt(const QModelIndex& index) {
    return appThemeSchemes().at(index.row());
}

int ThemePresetListModel::rowOf(ColorSchemePreset preset) const {
    return static_cast<int>(appThemeSchemes().indexOf(preset));
}

// Two rows change, the one losing the mark and the one gaining it, so the old row is looked up
// before selected_ is overwritten. A preset that is not offered has row -1 and is skipped;
// choosing one leaves no row marked.
void ThemePresetListModel::setSelected(ColorSchemePreset preset) {
    if (preset == selected_) return;
    const int before = rowOf(selected_);
    selected_ = preset;
    for (int row : {before, rowOf(preset)})
        if (row >= 0) Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
}

// A flat list: a valid parent is itself a row and has no children.
int ThemePresetListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(appThemeSchemes().size());
}

QVariant ThemePresetListModel::data(const QModelIndex& index, int role) const {
    // Turns away invalid indexes, those of another model and rows out of range, so presetAt cannot
    // read past the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const ColorSchemePreset preset = presetAt(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return presetDisplayName(preset);
    case SelectedRole: return preset == selected_;
    case PreviewColorsRole: {
        QVariantList colors;
        for (const QColor& color : presetPreviewColors(preset)) colors << color;
        return colors;
    }
    default: return {};
    }
}

// The bounds are inclusive: 1160 gives 3 columns, 1159 gives 2, 720 still 2 and 719 gives 1.
ColumnCardGridColumns themePresetColumns(int width) {
    const int count = width >= 1160 ? 3 : width >= 720 ? 2 : 1;
    return {count, 1.0, kTileHeight};
}

void ThemePresetTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const ColorScheme scheme = installedColorScheme();
    const bool selected = index.data(ThemePresetListModel::SelectedRole).toBool();
    // The view hands the same painter to one tile after another, so pen, brush, font and hints are
    // restored at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const double border = selected ? 2 : 1;
    // A pen is centred on its path, so half the border is taken off each side to keep the outline
    // within the tile.
    const QRectF tile = QRectF(option.rect).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QLinearGradient background(tile.topLeft(), tile.bottomRight());
    background.setColorAt(0, scheme.surface);
    const QColor tint = installedDecorationTheme().selectedTint;
    // A chosen tile ends in the theme's tint laid over the surface; a fully transparent tint would
    // not show, so primaryContainer stands in for it.
    background.setColorAt(1, selected ? (tint.alpha() > 0 ? blendOver(tint, tint.alphaF(), scheme.surface) : scheme.primaryContainer)
                                      : scheme.surfaceContainerLow);
    painter->setPen(QPen(selected ? scheme.primary : scheme.outlineVariant, border));
    painter->setBrush(background);
    painter->drawRoundedRect(tile, 16, 16);
    // Focus comes before hover, so a focused tile under the mouse shows just the dashed ring. The
    // ring lies 3 further in, and its radius of 16 - 3 = 13 keeps the corners parallel.
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(withOpacity(scheme.primary, 0.6), 2, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(tile.adjusted(3, 3, -3, -3), 13, 13);
    } else if (option.state & QStyle::State_MouseOver) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(scheme.onSurface, 0.04));
        painter->drawRoundedRect(tile, 16, 16);
    }

    const QRect inner = option.rect.adjusted(kInsetX, kInsetY, -kInsetX, -kInsetY);
    const QFont name = sizedFont(option.font, kNamePixels, QFont::Bold);
    const QFontMetrics metrics(name);
    // A chosen tile gives up 18 + 6 = 24 of width on both lines to the check, so choosing a preset
    // can move its line break.
    const int nameWidth = inner.width() - (selected ? kPresetCheckSize + 6 : 0);
    painter->setFont(name);
    painter->setPen(scheme.onSurface);
    QTextLayout layout(index.data(Qt::DisplayRole).toString(), name);
    layout.beginLayout();
    int top = inner.top();
    // The layout only finds where the lines break. The second line takes everything from its
    // start, not just what fits, so that a name too long for two lines ends in an ellipsis. A
    // short name runs out of text and stops after one line.
    for (int lineNumber = 0; lineNumber < 2; ++lineNumber) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(nameWidth);
        const QString rest = layout.text().mid(line.textStart());
        const QString shown = lineNumber == 1 ? metrics.elidedText(rest, Qt::ElideRight, nameWidth)
                                              : layout.text().mid(line.textStart(), line.textLength()).trimmed();
        painter->drawText(QRect(inner.left(), top, nameWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        top += metrics.height();
    }
    layout.endLayout();
    if (selected)
        paintCachedMaterialIcon(*painter, u"check_circle", QRectF(inner.right() + 1 - kPresetCheckSize, inner.top(), kPresetCheckSize, kPresetCheckSize),
                                scheme.primary);

    const QVariantList colors = index.data(ThemePresetListModel::PreviewColorsRole).toList();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: in a tile at 0, the
    // inner area ends at 78 and the swatch spans 60 to 78.
    QRectF swatch(inner.left(), inner.bottom() + 1 - 18, 55, 18);
    painter->setPen(Qt::NoPen);
    for (const QVariant& color : colors) {
        painter->setBrush(color.value<QColor>());
        painter->drawRoundedRect(swatch, 9, 9);
        swatch.translate(55 + 6, 0);
    }
    painter->restore();
}

// Hands back the size of the rectangle it is given, so the tile's size is decided by the caller
// and not by the content.
QSize ThemePresetTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    return option.rect.size();
}

ThemePresetGrid::ThemePresetGrid(QWidget* parent)
    : ColumnCardGrid(themePresetColumns, ThemePresetListModel::SelectedRole, parent) {
    setObjectName(QStringLiteral("ThemePresetGrid"));
}

}  // namespace sk
