#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

class QPainter;

namespace sk {

// Draws at `topLeft` a picture of `size` (in the painter's pixels) that `draw` paints once into
// the rectangle it is given, on a transparent picture at the painter's device pixel ratio; the
// picture is kept in Qt's pixmap cache under `key` and its size in device pixels, for what is
// drawn alike many times (the cells of a column, the rows of a list, icons).
void paintCachedPicture(QPainter& painter, const QPointF& topLeft, const QSizeF& size, const QString& key,
                        const std::function<void(QPainter&, const QRectF&)>& draw);

// Whether a picture of `size` on `painter`'s device is small enough to keep: one that would take
// more than a quarter of the pixmap cache (an open licence, a long page) is drawn directly rather
// than pushing every other picture out.
bool fitsPictureCache(const QPainter& painter, const QSizeF& size);

// A colour as a part of a picture's key: every channel at 16 bits, so that two colours that look
// alike still name two pictures.
QString pictureColorKey(const QColor& color);

}  // namespace sk
