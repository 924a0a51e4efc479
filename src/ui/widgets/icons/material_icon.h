#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QStringView>

class QPainter;

namespace sk {

// The program's icons by their Material names ("home_outlined", "dataset_linked", "add",
// "wifi_off_rounded"), drawn from the Material icon font in one colour of the theme, sharp at
// every size and pixel ratio. The names are those of the table in material_icon_table.cpp (add
// a row for a new one); a name outside it, or a font that cannot be read, draws a small ring
// instead and is logged once.

// The icon in `color` at any size; a disabled control draws it at 38 % opacity.
QIcon materialIcon(QStringView name, const QColor& color);

// The glyph filling the square centred in `rect`.
void paintMaterialIcon(QPainter& painter, QStringView name, const QRectF& rect, const QColor& color);

// The same glyph drawn from a picture kept by name, size, colour and pixel ratio, for views that
// paint the same few glyphs many times a frame (the cells of a table). The painter must be neither
// rotated nor scaled.
void paintCachedMaterialIcon(QPainter& painter, QStringView name, const QRectF& rect, const QColor& color);

// Whether the name is in the table and the font has its glyph.
bool materialIconResolves(QStringView name);

}  // namespace sk
