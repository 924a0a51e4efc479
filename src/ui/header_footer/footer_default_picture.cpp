/*
 * Turns a default attachment's base64 text into a picture, trying the thumbnail first and falling
 * back to the full bytes when that yields none.
 */
#include "ui/header_footer/footer_default_picture.h"

#include "application/images/picture_reader.h"

namespace sk {
namespace {

// The decoded length of a base64 text, without decoding it.
qsizetype decodedLength(const QString& base64) { return base64.size() / 4 * 3; }

QImage pictureOf(const std::optional<QString>& base64, int maxEdge) {
    // The estimate counts padding as data: exactly 2,097,152 bytes make 2,796,204 characters,
    // estimated at 2,097,153. The slack of 3 lets them through, and the real size is checked after
    // decoding.
    if (!base64 || base64->isEmpty() || decodedLength(*base64) > kMaxFooterDefaultPictureBytes + 3) return {};
    const QByteArray bytes = QByteArray::fromBase64(base64->toLatin1());
    if (bytes.isEmpty() || bytes.size() > kMaxFooterDefaultPictureBytes) return {};
    return readPicture(bytes, maxEdge);
}

}  // namespace

QImage footerDefaultPicture(const FormFieldDefaultAttachment& image, int maxEdge) {
    const QImage thumbnail = pictureOf(image.thumbnailBase64, maxEdge);
    if (!thumbnail.isNull()) return thumbnail;
    return pictureOf(image.bytesBase64, maxEdge);
}

}  // namespace sk
