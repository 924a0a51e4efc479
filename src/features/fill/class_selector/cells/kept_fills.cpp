/*
 * Paints a shape either straight onto the painter or from a picture made on first use and kept for
 * later calls. KeptFills::paint takes the picture way only when blendsPlainlyOnWholePixels agrees,
 * which in turn needs onWholePixels. Both ways run the same drawing code, so the caller's `fill`
 * must draw the same shape wherever its box lies.
 */
#include "features/fill/class_selector/cells/kept_fills.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace sk {
namespace {

// Few sizes and colours of a shape are shown at a time; a table starts again past this many.
constexpr qsizetype kKeptFills = 256;

}  // namespace

bool onWholePixels(const QPainter& painter, const QRectF& box) {
    const QTransform& device = painter.deviceTransform();
    // Scaling or rotation is refused at once, since the sums below only add the translation: a
    // left edge of 10.5 moved by 0.5 lands on 11 and passes.
    if (device.type() > QTransform::TxTranslate) return false;
    const QRectF placed = box.translated(device.dx(), device.dy());
    const auto whole = [](qreal value) { return value == std::floor(value); };
    return whole(placed.left()) && whole(placed.top()) && whole(placed.width()) && whole(placed.height());
}

bool blendsPlainlyOnWholePixels(const QPainter& painter, const QRectF& box) {
    return painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver && onWholePixels(painter, box);
}

void KeptFills::paint(QPainter& painter, const QRectF& box, int variant, const QColor& color,
                      const std::function<void(QPainter&, const QRectF&)>& fill) {
    const auto filled = [&](QPainter& onto, const QRectF& at) {
        onto.save();
        onto.setRenderHint(QPainter::Antialiasing);
        onto.setPen(Qt::NoPen);
        onto.setBrush(color);
        fill(onto, at);
        onto.restore();
    };
    if (!blendsPlainlyOnWholePixels(painter, box)) return filled(painter, box);
    const Key key{box.size().toSize(), variant, color.rgba()};
    QPixmap& picture = kept_[key];
    if (picture.isNull()) {
        // The lookup above has already added an empty entry for this key, so the 257th key trips
        // this. Clearing leaves `picture` dangling, hence the return without touching it.
        if (kept_.size() > kKeptFills) {
            kept_.clear();
            return filled(painter, box);
        }
        picture = QPixmap(key.size);
        picture.fill(Qt::transparent);
        QPainter onPicture(&picture);
        filled(onPicture, QRectF(QPointF(0, 0), box.size()));
        onPicture.end();
    }
    painter.drawPixmap(box.topLeft(), picture);
}

}  // namespace sk
