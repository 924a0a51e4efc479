#include "ui/widgets/painting/picture_ahead.h"

#include <QPainter>
#include <QThreadPool>

#include <memory>

namespace sk {

PictureAhead::PictureAhead(qreal ratio, QSize pixels, std::function<void(QPainter&, const QRectF&)> draw)
    : ratio_(ratio), pixels_(pixels) {
    // Shared with the task, which may finish after the widget that asked for it is gone.
    auto done = std::make_shared<std::promise<QImage>>();
    picture_ = done->get_future();
    QThreadPool::globalInstance()->start([done, ratio, pixels, draw = std::move(draw)] {
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        picture.setDevicePixelRatio(ratio);
        QPainter onPicture(&picture);
        draw(onPicture, QRectF(0, 0, pixels.width() / ratio, pixels.height() / ratio));
        onPicture.end();
        done->set_value(std::move(picture));
    });
}

QImage PictureAhead::take() { return picture_.get(); }

}  // namespace sk
