#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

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

// What a picture may declare before any pixel of it is decoded.
struct PictureSourceLimits {
    qint64 maxPixels = kPictureSourcePixelLimit;
    int maxSide = 0;  // 0: no limit of its own

    bool admits(const QSize& declared) const;
};

// A photo a teacher picks for a student is held to less: at most 12,000 pixels a side and
// 60 megapixels.
inline constexpr PictureSourceLimits kPickedPhotoLimits{60'000'000, 12'000};

// The picture, or a null image when the bytes (the file) hold no readable picture, its size is
// not declared, or it is over a limit. The format is judged by the content alone, never by a
// file's extension. With `maxEdge` above 0, a picture longer than that on either side comes out
// fitted into it (fitIntoEdge); JPEG and PNG are then decoded small rather than scaled
// afterwards, and the allocation limit applies to the fitted size. Reads only its arguments:
// safe on any thread.
QImage readPicture(const QByteArray& bytes, int maxEdge = 0);

// The upright size of the picture in the bytes (the size it declares, turned by its stored
// orientation), for what only needs to know it: the picture is checked by decoding it, at an
// eighth of its size where its format decodes small (JPEG), under the same limits; none when it
// is no readable picture. Safe on any thread.
std::optional<QSize> readPictureUprightSize(const QByteArray& bytes);
QImage readPictureFile(const QString& path, int maxEdge = 0, PictureSourceLimits limits = {});
// The picture type of the bytes as their content shows it ("image/png", "image/jpeg", ...), when
// they hold a picture that decodes within the limits above (proved at a small size); none for
// anything else, whatever type the bytes came with. Safe on any thread.
std::optional<QString> readPictureMimeType(const QByteArray& bytes);

}  // namespace sk
