#pragma once

#include "domain/schema/default_attachments.h"

#include <QImage>

namespace sk {

// A footer image slot's default picture as its squares show it: the thumbnail, else the full
// bytes, each decoded only when it is at most 2,097,152 bytes long; a null picture when neither
// is a readable image within that size (the square then shows its placeholder).
inline constexpr qsizetype kMaxFooterDefaultPictureBytes = 2'097'152;
QImage footerDefaultPicture(const FormFieldDefaultAttachment& image, int maxEdge);

}  // namespace sk
