#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <optional>
#include <vector>

class QPainter;

namespace sk {

// A kept picture of a box's outline, taken apart into what blending it changes: its four corners,
// blended as pictures of their own, and its straight edges, where each line of pixels is one opaque
// colour, filled; its clear middle is left out. Blended over a pixel, a pixel of the picture shows
// itself when opaque and changes nothing when clear, so the pieces paint the bytes the whole
// picture paints, for the cost of its rim instead of its whole face.
class OutlinePieces {
public:
    // The pieces of a premultiplied picture at a device pixel ratio of 1; nothing when the picture
    // has more than a rim of ink (a fill, a translucent edge) or when its clear middle is less
    // than a third of it (the pieces would cost more than the whole).
    static std::optional<OutlinePieces> of(const QImage& picture);

    // Paints what blending the picture with its top left at `topLeft` paints, on a painter that
    // blends plainly (full opacity, source over) at whole device pixels.
    void paint(QPainter& painter, const QPointF& topLeft) const;

private:
    struct Corner {
        QPoint at;
        QImage picture;
    };
    struct Fill {
        QRect area;
        QColor color;
    };
    std::vector<Corner> corners_;
    std::vector<Fill> fills_;
};

}  // namespace sk
