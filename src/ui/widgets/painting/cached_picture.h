#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QRect>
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

// As paintCachedPicture, but a picture not kept yet is drawn directly the first time it is asked
// for and made and kept only when it is asked for again: what is painted once (a placeholder on
// the window's first frame, gone by the time the content arrives) costs no picture as large as
// itself, its memory and its copy. `draw` must set what it draws with (pen, brush, hints), as a
// fresh painter on a picture would have it, and leave the painter as it found it.
void paintRepeatedPicture(QPainter& painter, const QPointF& topLeft, const QSizeF& size, const QString& key,
                          const std::function<void(QPainter&, const QRectF&)>& draw);

// As paintRepeatedPicture, with `madeAhead` the picture `draw` paints at the painter's pixel
// ratio, painted beforehand (PictureAhead): it is kept at once rather than at the second ask, and
// the first paint goes through `drawFirst`, given the picture, which must put down what `draw`
// does there (copying from the picture only what matches it).
void paintRepeatedPicture(QPainter& painter, const QPointF& topLeft, const QSizeF& size, const QString& key,
                          const std::function<void(QPainter&, const QRectF&)>& draw, QImage madeAhead,
                          const std::function<void(QPainter&, const QRectF&, const QPixmap&)>& drawFirst);

// Whether the picture of `size` at `ratio` under `key` is kept already, so that the paints above
// copy it.
bool isPictureKept(qreal ratio, const QSizeF& size, const QString& key);

// The size in device pixels of the picture of `size` at `ratio` that the paints above keep, and
// that a picture made ahead for them must have.
QSize picturePixels(qreal ratio, const QSizeF& size);

// A rounded box of one fill with a 1-wide outline, as an antialiased rounded rectangle drawn on
// the half pixel paints it: its corners drawn once and copied, its straight edges and middle
// filled, so that a box as wide as a page costs neither an antialiased outline nor the copy of a
// picture as large as itself. Drawn directly when the colours are not opaque, at a fractional
// pixel ratio, or when the box is smaller than its two corners.
void paintOutlinedRoundedBox(QPainter& painter, const QRect& box, int radius, const QColor& fill, const QColor& outline);

// A rounded box of one fill without an outline, as the antialiased rounded rectangle of the box
// paints it, in the same way and on the same terms as paintOutlinedRoundedBox.
void paintFilledRoundedBox(QPainter& painter, const QRect& box, int radius, const QColor& fill);

// Whether a picture of `size` on `painter`'s device is small enough to keep: one that would take
// more than a quarter of the pixmap cache (an open licence, a long page) is drawn directly rather
// than pushing every other picture out. The second asks it for a device of `ratio`.
bool fitsPictureCache(const QPainter& painter, const QSizeF& size);
bool fitsPictureCache(qreal ratio, const QSizeF& size);

// Whether the painter puts each pixel it paints on one whole device pixel (moved by whole pixels,
// neither scaled nor turned).
bool paintsOnWholePixels(const QPainter& painter);

// A colour as a part of a picture's key: every channel at 16 bits, so that two colours that look
// alike still name two pictures.
QString pictureColorKey(const QColor& color);

}  // namespace sk
