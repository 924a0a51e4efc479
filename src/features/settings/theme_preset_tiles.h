#pragma once

#include "application/settings/color_scheme_preset.h"
#include "ui/lists/column_card_grid.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

namespace sk {

// The colour presets the theme page offers, one row each in the order of appThemeSchemes, with
// their display names and three preview colours, and which one is chosen.
class ThemePresetListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SelectedRole = Qt::UserRole + 1, PreviewColorsRole };

    explicit ThemePresetListModel(QObject* parent = nullptr);

    static ColorSchemePreset presetAt(const QModelIndex& index);
    void setSelected(ColorSchemePreset preset);
    // The row of `preset`; -1 when the page does not offer it.
    int rowOf(ColorSchemePreset preset) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    ColorSchemePreset selected_ = ColorSchemePreset::materialBaseline;
};

// 3 columns from 1160 wide, 2 from 720, else 1; every tile as tall as a name of two lines over its swatches.
ColumnCardGridColumns themePresetColumns(int width);

// Paints one preset tile: the name (bold, two lines at most) with a check when chosen, and the
// preview colours as swatches under it, on a diagonal gradient, outlined in the primary colour
// (2 wide) when chosen.
class ThemePresetTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class ThemePresetGrid final : public ColumnCardGrid {
    Q_OBJECT
public:
    explicit ThemePresetGrid(QWidget* parent = nullptr);
};

}  // namespace sk
