#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace sk {

// Pictures that come from outside the program (attached files, stored assets, files on disk) are
// decoded here, so that a file which declares an enormous size cannot take the memory or the
// processor: Qt's image readers, first frame only, turned upright by the orientation stored in
// the image, with the size the file declares checked before any pixel is decoded.

// The most pixels a picture may declare, even when it is decoded smaller (a 200-megapixel limit
// keeps every camera photo and refuses decompression bombs).
inline constexpr qint64 kPictureSourcePixelLimit = 200'000'000;
// The most one decoded picture may take, at 4 bytes per pixel.
inline constexpr qint64 kPictureAllocationLimitBytes = 128LL * 1024 * 1024;

// The picture, or a null image when the bytes (the file) hold no readable picture, its size is
// not declared, or it is over either limit. With `maxEdge` above 0, a picture longer than that
// on either side comes out fitted into it (fitIntoEdge); JPEG and PNG are then decoded small
// rather than scaled afterwards, and the allocation limit applies to the fitted size. Reads only
// its arguments: safe on any thread.
QImage readPicture(const QByteArray& bytes, int maxEdge = 0);
QImage readPictureFile(const QString& path, int maxEdge = 0);

}  // namespace sk
