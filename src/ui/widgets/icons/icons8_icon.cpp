#include "ui/widgets/icons/icons8_icon.h"

#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/icons/program_picture.h"

#include <QPixmapCache>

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
    // A picture is drawn as it is, whatever the colour: kept once drawn at a size and ratio, for
    // the views that draw it at every paint (the rail's items) or again as they restyle.
    const QString kept = assetPath && !assetPath->isEmpty()
                             ? QStringLiteral("sk-icons8:%1@%2x%3").arg(*assetPath).arg(size).arg(devicePixelRatio)
                             : QString();
    QPixmap drawn;
    if (!kept.isEmpty() && QPixmapCache::find(kept, &drawn)) return drawn;
    if (const std::optional<QIcon> picture = namedPicture(assetPath)) {
        drawn = picture->pixmap(QSize(size + 3, size + 3), devicePixelRatio);
        QPixmapCache::insert(kept, drawn);
        return drawn;
    }
    return materialIcon(glyph, color).pixmap(QSize(size, size), devicePixelRatio);
}

QIcon icons8Icon(const std::optional<QString>& assetPath, QStringView glyph, const QColor& color) {
    if (std::optional<QIcon> picture = namedPicture(assetPath)) return std::move(*picture);
    return materialIcon(glyph, color);
}

}  // namespace sk
