#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace sk {

// The crop of one picture: a frame locked to a width/height ratio over the picture turned by a
// number of quarter turns, in the turned picture's own pixels. It starts as the largest frame of
// the ratio centred on the unturned picture; a turn starts it afresh on the turned picture. The
// frame always stays inside the picture.
class ArtworkCropFrame {
public:
    // `aspectRatio` is width / height and must be positive; `pictureSize` must not be empty.
    ArtworkCropFrame(QSize pictureSize, double aspectRatio);

    // The picture's size after the turns.
    QSize turnedSize() const;
    // Quarter turns clockwise, 0 to 3.
    int quarterTurns() const { return quarterTurns_; }
    QRectF frame() const { return frame_; }

    void turnLeft();
    void turnRight();
    // Moves the frame by `delta`, stopping at the picture's edges.
    void moveBy(QPointF delta);
    // Drags the frame's corner nearest `corner` to `to`, keeping the ratio and the opposite
    // corner, no smaller than `minWidth` wide and no larger than the picture.
    void dragCorner(Qt::Corner corner, QPointF to, double minWidth);

    // The framed part of the turned picture, scaled by limit / its longer side when that side is
    // longer than `limit` (never enlarged), drawn with smooth filtering. Null when `picture` is.
    QImage crop(const QImage& picture, int limit) const;

private:
    void startFrame();

    QSize pictureSize_;
    double aspectRatio_;
    int quarterTurns_ = 0;
    QRectF frame_;
};

}  // namespace sk
