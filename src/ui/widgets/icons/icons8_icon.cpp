#include "ui/widgets/icons/icons8_icon.h"

#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/program_picture.h"

namespace sk {
namespace {

// The picture the entry names, or none when it names none or it cannot be read.
std::optional<QIcon> namedPicture(const std::optional<QString>& assetPath) {
    if (!assetPath || assetPath->isEmpty()) return std::nullopt;
    QIcon picture = pictureIcon(*assetPath);
    if (picture.isNull()) return std::nullopt;
    return picture;
}

}  // namespace

QPixmap buildIcons8Icon(const std::optional<QString>& assetPath, QStringView glyph, int size, const QColor& color,
                        qreal devicePixelRatio) {
    if (const std::optional<QIcon> picture = namedPicture(assetPath))
        return picture->pixmap(QSize(size + 3, size + 3), devicePixelRatio);
    return materialIcon(glyph, color).pixmap(QSize(size, size), devicePixelRatio);
}

QIcon icons8Icon(const std::optional<QString>& assetPath, QStringView glyph, const QColor& color) {
    if (std::optional<QIcon> picture = namedPicture(assetPath)) return std::move(*picture);
    return materialIcon(glyph, color);
}

}  // namespace sk
