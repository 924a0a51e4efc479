/*
 * Makes an element of fixed size that paints an image over an optional background. The element
 * hands its size, image and style to a layout, which works out the image's rectangle only when it
 * paints. The width range offered by the parent is ignored, so the caller must choose a size that
 * fits.
 */
#include "application/export/pdf/image_box_element.h"

#include <QPainter>

namespace sk::pdf {
namespace {

class ImageBoxLayout final : public Layout {
public:
    ImageBoxLayout(QSizeF size, QImage image, ImageBoxStyle style)
        : Layout(size), image_(std::move(image)), style_(std::move(style)) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        const QRectF area(topLeft, size());
        // Filled before the null check, so a box without an image still shows its background.
        if (style_.background) painter.fillRect(area, *style_.background);
        if (image_.isNull()) return;
        // Saving the state keeps the smoothing hint from reaching whatever is painted next.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(fittedImageRect(image_.size(), area, style_.fit), image_);
        painter.restore();
    }

private:
    QImage image_;
    ImageBoxStyle style_;
};

class ImageBoxElement final : public ElementNode {
public:
    ImageBoxElement(QImage image, QSizeF size, ImageBoxStyle style)
        : image_(std::move(image)), size_(size), style_(std::move(style)) {}

    LayoutPtr layout(const LayoutContext&, WidthRange) const override {
        // QImage shares its pixels implicitly, so this copy does not duplicate them.
        return std::make_shared<ImageBoxLayout>(size_, image_, style_);
    }

private:
    QImage image_;
    QSizeF size_;
    ImageBoxStyle style_;
};

}  // namespace

Element imageBox(QImage image, QSizeF size, ImageBoxStyle style) {
    return std::make_shared<ImageBoxElement>(std::move(image), size, std::move(style));
}

QRectF fittedImageRect(QSizeF imageSize, const QRectF& area, ImageFit fit) {
    // An empty image size would make the scale below divide by zero.
    if (fit == ImageFit::fill || imageSize.isEmpty()) return area;
    // The smaller ratio lets both sides fit. An image of 400 x 200 in a 100 x 100 area has ratios
    // 0.25 and 0.5, so it is drawn 100 x 50 with 25 left above and below. Small images are
    // enlarged the same way.
    const qreal scale = std::min(area.width() / imageSize.width(), area.height() / imageSize.height());
    const QSizeF drawn = imageSize * scale;
    return QRectF(area.left() + (area.width() - drawn.width()) / 2, area.top() + (area.height() - drawn.height()) / 2,
                  drawn.width(), drawn.height());
}

}  // namespace sk::pdf
