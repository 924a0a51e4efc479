#include "ui/widgets/icons/icons8_icon.h"

#include "core/logging/log.h"
#include "ui/widgets/assets/asset_locator.h"

#include <QPainter>
#include <QSet>

namespace sk {
namespace {

QPixmap transparentSquare(int size) {
    QPixmap square(size, size);
    square.fill(Qt::transparent);
    return square;
}

QPixmap fitted(const QPixmap& picture, int side) {
    QPixmap square = transparentSquare(side);
    const QPixmap scaled = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter(&square).drawPixmap((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    return square;
}

QPixmap glyph(const QIcon& icon, int size, const std::optional<QColor>& color) {
    QPixmap square = transparentSquare(size);
    QPainter painter(&square);
    icon.paint(&painter, square.rect());
    if (color) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(square.rect(), *color);
    }
    return square;
}

// A missing picture shows on every repaint of every view that uses it; one line per path is enough.
void reportMissingOnce(const QString& assetPath) {
    static QSet<QString> reported;
    if (reported.contains(assetPath)) return;
    reported.insert(assetPath);
    log(QStringLiteral("buildIcons8Icon picture missing path=") + assetPath, QStringLiteral("Icons"),
        LogLevel::warning);
}

}  // namespace

QPixmap buildIcons8Icon(const std::optional<QString>& assetPath, const QIcon& fallbackGlyph, int size,
                        const std::optional<QColor>& color) {
    if (assetPath && !assetPath->isEmpty()) {
        const QPixmap picture = loadAssetPixmap(*assetPath);
        if (!picture.isNull()) return fitted(picture, size + 3);
        reportMissingOnce(*assetPath);
    }
    return glyph(fallbackGlyph, size, color);
}

}  // namespace sk
