/*
 * Keeps a crop rectangle of fixed width/height ratio inside a picture that can be turned in
 * quarter steps. The rectangle is held in the coordinates of the turned picture, so every turn
 * starts it anew, and crop turns the picture before cutting. The ratio must be above 0.
 */
#include "ui/dialogs/artwork_crop_frame.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace sk {

ArtworkCropFrame::ArtworkCropFrame(QSize pictureSize, double aspectRatio)
    : pictureSize_(pictureSize), aspectRatio_(aspectRatio) {
    startFrame();
}

QSize ArtworkCropFrame::turnedSize() const { return quarterTurns_ % 2 == 0 ? pictureSize_ : pictureSize_.transposed(); }

void ArtworkCropFrame::startFrame() {
    const QSizeF bounds = turnedSize();
    // Takes the full width, or the full height if that is too tall, and centres it. A 4000 by 3000
    // picture at ratio 2 gives 4000 by 2000 at y 500; at ratio 1 it gives 3000 by 3000 at x 500.
    QSizeF size(bounds.width(), bounds.width() / aspectRatio_);
    if (size.height() > bounds.height()) size = QSizeF(bounds.height() * aspectRatio_, bounds.height());
    frame_ = QRectF(QPointF((bounds.width() - size.width()) / 2, (bounds.height() - size.height()) / 2), size);
}

void ArtworkCropFrame::turnLeft() {
    // Three right turns equal one left turn and keep the count within 0 to 3.
    quarterTurns_ = (quarterTurns_ + 3) % 4;
    startFrame();
}

void ArtworkCropFrame::turnRight() {
    quarterTurns_ = (quarterTurns_ + 1) % 4;
    startFrame();
}

void ArtworkCropFrame::moveBy(QPointF delta) {
    const QSizeF bounds = turnedSize();
    frame_.moveTo(std::clamp(frame_.x() + delta.x(), 0.0, bounds.width() - frame_.width()),
                  std::clamp(frame_.y() + delta.y(), 0.0, bounds.height() - frame_.height()));
}

void ArtworkCropFrame::dragCorner(Qt::Corner corner, QPointF to, double minWidth) {
    const bool left = corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner;
    const bool top = corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner;
    // The corner opposite the dragged one stays where it is.
    const QPointF fixed(left ? frame_.right() : frame_.left(), top ? frame_.bottom() : frame_.top());
    const QSizeF bounds = turnedSize();
    // The widest frame that fits between the fixed corner and the picture's edges on that side.
    const double roomX = left ? fixed.x() : bounds.width() - fixed.x();
    const double roomY = top ? fixed.y() : bounds.height() - fixed.y();
    // Vertical room is multiplied by the ratio so that both limits are widths.
    const double widest = std::min(roomX, roomY * aspectRatio_);
    // The axis pulled further decides: at ratio 2, a pull of 1000 across and 400 down compares
    // 1000 with 800 and gives 1000 by 500.
    const double wanted = std::max(std::abs(to.x() - fixed.x()), std::abs(to.y() - fixed.y()) * aspectRatio_);
    // Where less than minWidth fits, the lower bound drops to widest, since std::clamp needs its
    // bounds in order.
    const double width = std::clamp(wanted, std::min(minWidth, widest), widest);
    const double height = width / aspectRatio_;
    frame_ = QRectF(left ? fixed.x() - width : fixed.x(), top ? fixed.y() - height : fixed.y(), width, height);
}

QImage ArtworkCropFrame::crop(const QImage& picture, int limit) const {
    if (picture.isNull()) return {};
    const QImage turned = quarterTurns_ == 0 ? picture : picture.transformed(QTransform().rotate(90.0 * quarterTurns_));
    // Position and size are rounded separately and may together reach a pixel past the edge, which
    // the intersection cuts off.
    const QRect framed = QRect(int(std::lround(frame_.x())), int(std::lround(frame_.y())), int(std::lround(frame_.width())),
                               int(std::lround(frame_.height())))
                             .intersected(turned.rect());
    QImage cropped = turned.copy(framed);
    const int longer = std::max(cropped.width(), cropped.height());
    if (longer <= limit) return cropped;
    // Smaller crops were returned unenlarged above. With limit 1600, 4000 by 2000 is scaled by 0.4
    // to 1600 by 800.
    const double scale = double(limit) / longer;
    return cropped.scaled(QSize(int(std::lround(cropped.width() * scale)), int(std::lround(cropped.height() * scale))),
                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace sk
