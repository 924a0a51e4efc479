/*
 * Paints a picture that arrives later than its widget: the constructor hands the bytes to a
 * decoder, whose finished signal stores the image, schedules a repaint and then tells listeners.
 * While there is no image, painting stops at the rounded background.
 */
#include "ui/dialogs/covered_picture_box.h"

#include "ui/dialogs/picture_decode.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr qreal kPictureCorner = 12;

}  // namespace

CoveredPictureBox::CoveredPictureBox(const QByteArray& bytes, QWidget* parent)
    : QWidget(parent), decode_(new PictureDecode(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(decode_, &PictureDecode::finished, this, [this] {
        picture_ = decode_->picture();
        update();
        Q_EMIT decoded();
    });
    // Started only after the connection above is made, so the result cannot be missed however soon
    // it comes.
    decode_->startBytes(bytes, kMaxDecodedEdge);
}

bool CoveredPictureBox::isDecoding() const { return decode_->isRunning(); }

void CoveredPictureBox::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kPictureCorner, kPictureCorner);
    painter.fillPath(shape, colorOr(scheme.surfaceContainerHighest, scheme.surface));
    if (picture_.isNull()) return;
    painter.setClipPath(shape);
    // A 400 by 200 picture in a 300 by 300 box becomes 600 by 300; centring puts its left edge at
    // -150 and the clip hides the overhang.
    QRectF target(QPointF(), QSizeF(picture_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding));
    target.moveCenter(QRectF(rect()).center());
    painter.drawImage(target, picture_);
}

}  // namespace sk
