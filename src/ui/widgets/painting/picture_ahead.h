#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <functional>
#include <future>

class QPainter;

namespace sk {

// A picture painted on one of Qt's pool threads while the main thread goes on, for a widget
// whose picture is known before its first paint (its look and its size at its first layout). On
// a thread of that pool Qt's raster engine fills each shape in one pass; on the main thread it
// hands every tall gradient or see-through fill to the pool in parts and waits for them, which
// costs small pictures more than it gains.
class PictureAhead {
public:
    // Starts painting, with `draw` given the picture's whole area, a transparent picture of
    // `pixels` at `ratio`. `draw` runs on the pool's thread: it may use only QPainter and what it
    // owns.
    PictureAhead(qreal ratio, QSize pixels, std::function<void(QPainter&, const QRectF&)> draw);

    QSize pixels() const { return pixels_; }
    qreal ratio() const { return ratio_; }

    // The finished picture, waiting for it if it is still being painted; only once.
    QImage take();

private:
    qreal ratio_;
    QSize pixels_;
    std::future<QImage> picture_;
};

}  // namespace sk
