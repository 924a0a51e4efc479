#include "ui/theme/app_style_parts.h"

#include <QPixmapCache>
#include <QStringBuilder>
#include <QStyleOption>

namespace sk::app_style {

QPixmap keptDisabledPixmap(const QStyle& base, const QPixmap& pixmap, const QStyleOption& option) {
    // Equal cache keys mean equal contents, for a pixmap and for a palette alike, and the copy is
    // made from those two alone.
    const QString key = QStringLiteral("sk-disabled:") % QString::number(pixmap.cacheKey(), 16) % QLatin1Char(':') %
                        QString::number(option.palette.cacheKey(), 16);
    QPixmap kept;
    if (QPixmapCache::find(key, &kept)) return kept;
    kept = base.generatedIconPixmap(QIcon::Disabled, pixmap, &option);
    QPixmapCache::insert(key, kept);
    return kept;
}

}  // namespace sk::app_style
