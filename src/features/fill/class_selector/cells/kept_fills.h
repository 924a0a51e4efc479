#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QRectF>
#include <QSize>

#include <functional>

class QPainter;

namespace sk {

// Shapes filled antialiased in one colour, kept as premultiplied pictures. A picture blended over
// a pixel gives what the antialiased fill of an opaque colour gives there, when both lie on the
// same whole device pixels and nothing but the plain blend comes between: there a shape is blended
// from its kept picture, otherwise it is filled in place. The pictures are kept by the painting
// thread's owner, looked up by size, a number telling apart shapes of one size, and colour.
class KeptFills {
public:
    // Fills a shape in `box` in `color`: `fill` draws it, with the painter's brush and no pen, in a
    // box of the same size (at the origin for its picture, or `box` itself). `variant` tells apart
    // the different shapes of one size this table keeps (a radius, say).
    void paint(QPainter& painter, const QRectF& box, int variant, const QColor& color,
               const std::function<void(QPainter&, const QRectF&)>& fill);

private:
    struct Key {
        QSize size;
        int variant;
        QRgb color;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) {
        return qHashMulti(seed, key.size.width(), key.size.height(), key.variant, key.color);
    }
    QHash<Key, QPixmap> kept_;
};

// Whether the box lies on whole device pixels, where a kept picture of it covers the same pixels
// as drawing it there would.
bool onWholePixels(const QPainter& painter, const QRectF& box);
// Whether the box lies on whole device pixels of a raster painter that blends plainly (full
// opacity, source over): there a kept picture, or its pieces, paint what drawing in place paints.
bool blendsPlainlyOnWholePixels(const QPainter& painter, const QRectF& box);

}  // namespace sk
