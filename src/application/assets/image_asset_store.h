#pragma once

#include "application/attachments/content_addressed_folder.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QSet>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

enum class ImageAssetError { imageTooLarge, invalidImage, notFound, storageError };

// "ImageAssetError." followed by the value's name.
QString toText(ImageAssetError error);

// What a template keeps in its settings about a stored image.
struct StoredImageAsset {
    QString sha256;                          // of the display bytes
    std::optional<QString> thumbnailSha256;  // of the thumbnail bytes; absent without thumbnail
    QString mimeType;                        // as given
    std::int64_t byteLength = 0;             // of the display bytes
    int width = 0;                           // of the display image, in pixels
    int height = 0;

    bool operator==(const StoredImageAsset&) const = default;
};

// Bytes proven to be a readable picture: decoded under the picture reader's limits
// (readPictureUprightSize), with the upright size learnt doing so and the SHA-256 of the bytes.
// Only `check` makes one, so whatever takes one knows that the picture was decoded and need not
// decode it again. Pure: any thread.
class CheckedImage {
public:
    // None when the bytes are no readable picture within the reader's limits (empty bytes too).
    static std::optional<CheckedImage> check(QByteArray bytes);

    const QByteArray& bytes() const { return bytes_; }
    const QString& sha256() const { return sha256_; }
    QSize size() const { return size_; }

private:
    CheckedImage(QByteArray bytes, QString sha256, QSize size);

    QByteArray bytes_;
    QString sha256_;
    QSize size_;
};

// What a store keeps of a checked picture with its MIME type and its checked thumbnail, if any.
StoredImageAsset storedImageOf(const CheckedImage& display, const QString& mimeType,
                               const std::optional<CheckedImage>& thumbnail);

// Images that belong to form templates (custom header images, form note images) rather than to
// records: plain files in a folder of their own under the data folder, "display/<first 2>/<sha>"
// and "thumbnails/<first 2>/<sha>", each named by the SHA-256 of its own bytes, so a display file
// and its thumbnail have different names. Templates name them by hash in their settings; what is
// still named is the caller's to say at clean-up. A stored file is never rewritten: its name is
// its content. A hash that is not 64 characters of 0-9a-f names no file and touches no folder
// (reads give `notFound`, finds give none). No state beyond the folder; main thread, but for
// `storeCheckedImage`, which only writes files and may run on several workers at once.
class ImageAssetStore {
public:
    // `root` is the store's folder ("<data folder>/custom_header_assets", ...).
    explicit ImageAssetStore(const QString& root);

    const QString& root() const { return root_; }

    // Stores the display bytes and, when given and not empty, the thumbnail bytes, each unless a
    // file of its hash exists. `invalidImage`, writing nothing, when the display bytes are no
    // readable image (their size is read first); `storageError` when a folder or file cannot be
    // written (files already written stay).
    Result<StoredImageAsset, ImageAssetError> storePreparedImage(
        const QByteArray& displayBytes, const QString& mimeType,
        const std::optional<QByteArray>& thumbnailBytes) const;
    // The same for a picture, and a thumbnail, already checked: nothing is decoded or hashed
    // again; `storageError` as above.
    Result<StoredImageAsset, ImageAssetError> storeCheckedImage(const CheckedImage& display, const QString& mimeType,
                                                                const std::optional<CheckedImage>& thumbnail) const;

    // The file's bytes; `notFound` when there is none, `storageError` when it cannot be read.
    Result<QByteArray, ImageAssetError> readDisplayBytes(const QString& sha256) const;
    Result<QByteArray, ImageAssetError> readThumbnailBytes(const QString& sha256) const;

    // The file's path when it exists, else none; `storageError` when its folders cannot be made.
    Result<std::optional<QString>, ImageAssetError> findDisplayFilePath(const QString& sha256) const;
    Result<std::optional<QString>, ImageAssetError> findThumbnailFilePath(const QString& sha256) const;

    // Deletes every file under "display" whose name is not in `keepDisplay`, and every file under
    // "thumbnails" whose name is not in `keepThumbnails` (stray files that are no hash too), then
    // the folders below them that are left empty; "display" and "thumbnails" stay. Symbolic
    // links are removed like files, never followed. The first failure stops it: `storageError`.
    Result<Unit, ImageAssetError> cleanupUnreferencedAssets(const QSet<QString>& keepDisplay,
                                                            const QSet<QString>& keepThumbnails) const;

    // Deletes the whole folder with everything in it.
    Result<Unit, ImageAssetError> clearAll() const;

private:
    // Writes the display bytes and the thumbnail bytes (when given and not empty) that `stored`
    // describes.
    Result<StoredImageAsset, ImageAssetError> write(StoredImageAsset stored, const QByteArray& displayBytes,
                                                    const QByteArray* thumbnailBytes) const;

    QString root_;
    ContentAddressedFolder display_;
    ContentAddressedFolder thumbnails_;
};

}  // namespace sk
