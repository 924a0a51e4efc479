/*
 * Takes the format name from the image reader but answers it only after a full decode, so a
 * recognisable header on damaged data is not enough.
 */
#include "state/settings/picture_check.h"

#include "application/images/picture_reader.h"

#include <QBuffer>
#include <QImageReader>

namespace sk {

std::optional<QString> decodedPictureMimeType(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty() || readPicture(bytes).isNull()) return std::nullopt;
    // Both spellings map to the registered type; "jpg" would otherwise become "image/jpg".
    if (format == "jpg" || format == "jpeg") return QStringLiteral("image/jpeg");
    return "image/" + QString::fromLatin1(format);
}

}  // namespace sk
