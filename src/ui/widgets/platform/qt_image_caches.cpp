#include "ui/widgets/platform/qt_image_caches.h"

#include <QApplication>
#include <QPixmapCache>
#include <QWidget>

namespace sk {

bool QtImageCaches::clearDecodedImages() {
    QPixmapCache::clear();
    return true;
}

bool QtImageCaches::releaseLiveImages() {
    // A window repaints from what it shows, so nothing it drew from the old cache stays on screen.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) window->update();
    }
    return true;
}

}  // namespace sk
