#pragma once

#include "application/export/pdf/element.h"

#include <QColor>
#include <QImage>

#include <optional>

namespace sk::pdf {

enum class ImageFit {
    contain,  // scaled to fit entirely inside, aspect ratio kept, centred
    fill,     // stretched to the box exactly
};

struct ImageBoxStyle {
    std::optional<QColor> background;  // under the image, across the whole box
    ImageFit fit = ImageFit::contain;
};

// A box of exactly `size` points showing `image`. The PDF keeps the image's own pixels; the same
// QImage (or a copy of it) drawn several times is stored once. A null image leaves the box empty.
Element imageBox(QImage image, QSizeF size, ImageBoxStyle style = {});

// Where an image of `imageSize` pixels lands inside `area` when fitted `fit`.
QRectF fittedImageRect(QSizeF imageSize, const QRectF& area, ImageFit fit);

}  // namespace sk::pdf
