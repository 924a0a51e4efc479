/*
 * Keeps pictures as files named by the SHA-256 of their bytes, in one folder for display images
 * and another for thumbnails. Both store methods build a StoredImageAsset and meet in write, which
 * puts the files on disk; they differ in whether the picture still has to be decoded and hashed.
 * Reads and finds share one helper each, which turns the folder's errors into ImageAssetError.
 * Clean-up works on the directory tree itself and relies on the caller's sets of names to know
 * what is still in use.
 */
#include "application/assets/image_asset_store.h"

#include "application/images/picture_reader.h"
#include "core/logging/log.h"
#include "domain/common/digest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace sk {
namespace {

// Everything but ioError becomes notFound, so a malformed hash reads the same as a missing file.
ImageAssetError assetError(const ContentFileError& error) {
    return error == ContentFileError::ioError ? ImageAssetError::storageError : ImageAssetError::notFound;
}

Result<QByteArray, ImageAssetError> readFrom(const ContentAddressedFolder& folder, const QString& sha256) {
    auto bytes = folder.read(sha256);
    if (bytes.isFailure()) return Failure(assetError(bytes.error()));
    return Success(std::move(bytes.value()));
}

Result<std::optional<QString>, ImageAssetError> findIn(const ContentAddressedFolder& folder,
                                                       const QString& sha256) {
    const auto path = folder.pathFor(sha256);
    if (path.isFailure()) {
        // A malformed hash can name no file, so it is a successful "none" here; any other path
        // failure is a storage error.
        if (path.error() == ContentFileError::invalidHash) return Success(std::optional<QString>());
        return Failure(ImageAssetError::storageError);
    }
    if (!QFileInfo::exists(path.value())) return Success(std::optional<QString>());
    return Success(std::optional<QString>(path.value()));
}

// Walks the whole tree once, deleting unkept files as they are met and only collecting the
// folders, since a folder can go only after its contents. A folder that does not exist counts as
// already clean.
Result<Unit, ImageAssetError> cleanupFolder(const QString& folder, const QSet<QString>& keep) {
    if (!QFileInfo(folder).isDir()) return Success(Unit{});
    std::vector<QString> folders;
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo entry = entries.fileInfo();
        // isDir follows links, so a link to a directory would pass for a folder without the second
        // test. With it, the link goes to the branch below and is removed itself.
        if (entry.isDir() && !entry.isSymLink()) {
            folders.push_back(path);
        } else if (!keep.contains(entry.fileName()) && !QFile::remove(path)) {
            log("cleanupUnreferencedAssets: cannot delete " + path, QStringLiteral("ImageAssetStore"),
                LogLevel::warning);
            return Failure(ImageAssetError::storageError);
        }
    }
    // A folder's path is always longer than its parent's, so the longest first means children
    // before parents: "display/ab/x" (12 characters) goes before "display/ab" (10), which may be
    // empty by then.
    std::sort(folders.begin(), folders.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& path : folders) {
        // Hidden and system entries count as content here. Without those flags a folder holding
        // only a kept hidden file would look empty, rmdir would fail, and the clean-up would end
        // in storageError.
        QDir dir(path);
        if (dir.exists() &&
            dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System) &&
            !QDir().rmdir(path)) {
            return Failure(ImageAssetError::storageError);
        }
    }
    return Success(Unit{});
}

}  // namespace

QString toText(ImageAssetError error) {
    switch (error) {
        case ImageAssetError::imageTooLarge:
            return QStringLiteral("ImageAssetError.imageTooLarge");
        case ImageAssetError::invalidImage:
            return QStringLiteral("ImageAssetError.invalidImage");
        case ImageAssetError::notFound:
            return QStringLiteral("ImageAssetError.notFound");
        case ImageAssetError::storageError:
            return QStringLiteral("ImageAssetError.storageError");
    }
    return QStringLiteral("ImageAssetError.storageError");
}

ImageAssetStore::ImageAssetStore(const QString& root)
    : root_(root),
      display_(root + QStringLiteral("/display")),
      thumbnails_(root + QStringLiteral("/thumbnails")) {}

CheckedImage::CheckedImage(QByteArray bytes, QString sha256, QSize size)
    : bytes_(std::move(bytes)), sha256_(std::move(sha256)), size_(size) {}

std::optional<CheckedImage> CheckedImage::check(QByteArray bytes) {
    const auto size = readPictureUprightSize(bytes);
    if (!size) return std::nullopt;
    // The hash must be taken before the bytes are moved into the result.
    QString sha256 = sha256Hex(bytes);
    return CheckedImage(std::move(bytes), std::move(sha256), *size);
}

StoredImageAsset storedImageOf(const CheckedImage& display, const QString& mimeType,
                               const std::optional<CheckedImage>& thumbnail) {
    return {display.sha256(),
            thumbnail ? std::optional<QString>(thumbnail->sha256()) : std::nullopt,
            mimeType,
            display.bytes().size(),
            display.size().width(),
            display.size().height()};
}

Result<StoredImageAsset, ImageAssetError> ImageAssetStore::storePreparedImage(
    const QByteArray& displayBytes, const QString& mimeType,
    const std::optional<QByteArray>& thumbnailBytes) const {
    const auto display = CheckedImage::check(displayBytes);
    if (!display) return Failure(ImageAssetError::invalidImage);
    StoredImageAsset stored = storedImageOf(*display, mimeType, std::nullopt);
    // Empty thumbnail bytes count as no thumbnail: the hash stays absent and write gets a null
    // pointer. The thumbnail is hashed but not decoded here, unlike the display bytes.
    const bool withThumbnail = thumbnailBytes && !thumbnailBytes->isEmpty();
    if (withThumbnail) stored.thumbnailSha256 = sha256Hex(*thumbnailBytes);
    return write(std::move(stored), displayBytes, withThumbnail ? &*thumbnailBytes : nullptr);
}

Result<StoredImageAsset, ImageAssetError> ImageAssetStore::storeCheckedImage(
    const CheckedImage& display, const QString& mimeType, const std::optional<CheckedImage>& thumbnail) const {
    return write(storedImageOf(display, mimeType, thumbnail), display.bytes(), thumbnail ? &thumbnail->bytes() : nullptr);
}

// The hashes in stored become the file names, so they must belong to the bytes passed along. The
// display file is written first; if the thumbnail then fails, the display file stays until a
// clean-up whose keep set lacks it.
Result<StoredImageAsset, ImageAssetError> ImageAssetStore::write(StoredImageAsset stored, const QByteArray& displayBytes,
                                                                 const QByteArray* thumbnailBytes) const {
    if (display_.writeIfMissing(stored.sha256, displayBytes).isFailure())
        return Failure(ImageAssetError::storageError);
    if (thumbnailBytes && stored.thumbnailSha256 &&
        thumbnails_.writeIfMissing(*stored.thumbnailSha256, *thumbnailBytes).isFailure()) {
        return Failure(ImageAssetError::storageError);
    }
    return Success(std::move(stored));
}

Result<QByteArray, ImageAssetError> ImageAssetStore::readDisplayBytes(const QString& sha256) const {
    return readFrom(display_, sha256);
}

Result<QByteArray, ImageAssetError> ImageAssetStore::readThumbnailBytes(const QString& sha256) const {
    return readFrom(thumbnails_, sha256);
}

Result<std::optional<QString>, ImageAssetError> ImageAssetStore::findDisplayFilePath(
    const QString& sha256) const {
    return findIn(display_, sha256);
}

Result<std::optional<QString>, ImageAssetError> ImageAssetStore::findThumbnailFilePath(
    const QString& sha256) const {
    return findIn(thumbnails_, sha256);
}

Result<Unit, ImageAssetError> ImageAssetStore::cleanupUnreferencedAssets(
    const QSet<QString>& keepDisplay, const QSet<QString>& keepThumbnails) const {
    // The thumbnails are left untouched when cleaning the display folder fails.
    const auto displayCleaned = cleanupFolder(display_.root(), keepDisplay);
    if (displayCleaned.isFailure()) return displayCleaned;
    return cleanupFolder(thumbnails_.root(), keepThumbnails);
}

Result<Unit, ImageAssetError> ImageAssetStore::clearAll() const {
    QDir folder(root_);
    // A missing folder is a success, so clearing twice is harmless. On failure part of the
    // contents may already be gone.
    if (folder.exists() && !folder.removeRecursively()) return Failure(ImageAssetError::storageError);
    return Success(Unit{});
}

}  // namespace sk
