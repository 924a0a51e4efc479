#pragma once

#include <QIcon>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;

namespace sk {

// Draws an icon into `rect` for the icon's `mode` (a disabled control's icon is drawn dimmer).
using IconPainter = std::function<void(QPainter& painter, const QRectF& rect, QIcon::Mode mode)>;

// An icon drawn by `paint` at exactly the size and pixel ratio it is asked for, so it is sharp at
// every size and never scaled from a smaller picture. `key` says what it draws. Every icon of the
// program is made here, by the makers of this folder: Material glyphs (material_icon.h), the
// program's own pictures (program_picture.h) and the few line glyphs (line_glyph.h).
QIcon paintedIcon(const QString& key, IconPainter paint);

}  // namespace sk
