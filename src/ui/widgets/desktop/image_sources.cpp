/*
 * Sends a pick to the desktop's picture dialog or the camera; a missing camera gives the same
 * answer as a cancel.
 */
#include "ui/widgets/desktop/image_sources.h"

#include "ui/widgets/desktop/desktop_seam.h"

namespace sk {

std::optional<QString> ImageSources::pick(QWidget* parent, ImageSourceKind kind, const QString& title) const {
    if (kind == ImageSourceKind::gallery) return desktop.pickImage(parent, title);
    return camera ? camera->capturePhoto(parent) : std::nullopt;
}

}  // namespace sk
