#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace sk {

// The MIME type of the bytes when Qt's image reader can decode them as a picture ("image/png",
// "image/jpeg", ...); none for anything that is not a readable image or is over readPicture's
// limits. Decodes the whole first frame, on the calling thread.
std::optional<QString> decodedPictureMimeType(const QByteArray& bytes);

}  // namespace sk
