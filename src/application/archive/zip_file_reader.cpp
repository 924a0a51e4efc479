/*
 * Reads members out of a ZIP file on disk while keeping a running total of what has been inflated.
 * Opening goes through the file twice: once with QFile to learn the declared member count, then
 * through libzip, whose archive goes into a heap-held Handle. Each read looks the path up in
 * `paths_`, takes the libzip index at the same position in `indexes_`, and inflates within an
 * allowance worked out from both limits. Only a member read to its end adds to the total.
 */
#include "application/archive/zip_file_reader.h"

#include "application/archive/libzip_library.h"
#include "application/archive/zip_reading.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <zip.h>

#include <algorithm>
#include <utility>

namespace sk {
namespace {

ZipError readFailure(ZipError::Kind kind, const QString& entry, const QString& detail) { return {kind, entry, detail}; }

}  // namespace

struct ZipFileReader::Handle {
    zip_t* zip = nullptr;
    // What the archive has read in all; here, where a member being read finds it after the
    // reader moved.
    std::int64_t bytesRead = 0;

    // Discarding closes the archive without writing and also frees the source it owns, and with it
    // libzip's hold on the file.
    ~Handle() {
        if (zip) libZip().zip_discard(zip);
    }
};

ZipFileReader::ZipFileReader(std::unique_ptr<Handle> handle, ZipLimits limits)
    : handle_(std::move(handle)), limits_(limits) {}

ZipFileReader::ZipFileReader(ZipFileReader&&) noexcept = default;
ZipFileReader& ZipFileReader::operator=(ZipFileReader&&) noexcept = default;
// The moves and the destructor are defaulted here, where Handle is complete; unique_ptr could not
// delete it from the header.
ZipFileReader::~ZipFileReader() = default;

Result<ZipFileReader, ZipError> ZipFileReader::open(const QString& filePath, ZipLimits limits) {
    // libzip opens an empty file as an archive without members; a package is never empty.
    if (const QFileInfo file(filePath); file.isFile() && file.size() == 0)
        return Failure(readFailure(ZipError::Kind::notZip, {}, QStringLiteral("an empty file")));
    QFile tailFile(filePath);
    const auto declared = tailFile.open(QIODevice::ReadOnly)
                              ? declaredZipMemberCount(tailFile.size(),
                                                       [&tailFile](std::int64_t offset, std::int64_t length) {
                                                           // A failed seek gives an empty array, whose length
                                                           // is not the one asked for, so
                                                           // declaredZipMemberCount answers with no count
                                                           // instead of parsing wrong bytes. A file that cannot
                                                           // be opened also gives no count, and libzip then
                                                           // reports why.
                                                           return tailFile.seek(offset) ? tailFile.read(length) : QByteArray();
                                                       })
                              : std::nullopt;
    tailFile.close();
    const QByteArray nativePath = QFile::encodeName(filePath);
    zip_error_t error;
    libZip().zip_error_init(&error);
    // Start 0 and length 0 ask for the whole file.
    zip_source_t* source = libZip().zip_source_file_create(nativePath.constData(), 0, 0, &error);
    if (!source) {
        const QString detail = QString::fromUtf8(libZip().zip_error_strerror(&error));
        libZip().zip_error_fini(&error);
        return Failure(readFailure(ZipError::Kind::failed, {}, detail));
    }
    libZip().zip_error_fini(&error);
    auto opened = openZipChecked(source, declared, limits.maxEntries);
    // On failure the source has already been freed by openZipChecked, so there is nothing to
    // release here.
    if (opened.isFailure()) return Failure(opened.error());
    auto handle = std::make_unique<Handle>();
    handle->zip = opened.value().zip;
    ZipFileReader reader(std::move(handle), limits);
    reader.paths_ = std::move(opened.value().paths);
    reader.indexes_ = std::move(opened.value().indexes);
    return Success(std::move(reader));
}

Result<QByteArray, ZipError> ZipFileReader::read(const QString& path) {
    // The last match wins: with paths {a, b, a}, reading "a" takes position 2, the member that
    // replaces the earlier one.
    const qsizetype found = paths_.lastIndexOf(path);
    if (found < 0) return Failure(readFailure(ZipError::Kind::missingEntry, path, {}));
    // The allowance is the smaller of the two limits' remainders. With limits of 256 MiB and 1024
    // MiB and 900 MiB already read, a member may take 124 MiB.
    auto bytes = readZipMember(handle_->zip, indexes_[static_cast<std::size_t>(found)], path,
                               std::min(limits_.maxEntryBytes, limits_.maxTotalBytes - handle_->bytesRead));
    if (bytes.isSuccess()) handle_->bytesRead += bytes.value().size();
    return bytes;
}

Result<std::int64_t, ZipError> ZipFileReader::readTo(const QString& path, QIODevice& sink) {
    // Tells a sink that refused a piece from a fault in the archive: both come back as a failure
    // of readPieces, but only the first should carry the sink's own error text. A short write
    // counts as a refusal.
    bool refused = false;
    auto read = readPieces(path, [&sink, &refused](const char* data, std::int64_t size) {
        refused = sink.write(data, size) != size;
        return !refused;
    });
    if (read.isFailure() && refused) return Failure(readFailure(ZipError::Kind::failed, path, sink.errorString()));
    return read;
}

Result<std::int64_t, ZipError> ZipFileReader::readPieces(const QString& path, const PieceConsumer& consume) {
    qsizetype found = paths_.lastIndexOf(path);
    if (found < 0) return Failure(readFailure(ZipError::Kind::missingEntry, path, {}));
    const std::int64_t allowed = std::min(limits_.maxEntryBytes, limits_.maxTotalBytes - handle_->bytesRead);
    auto inflated = inflateZipMember(handle_->zip, indexes_[static_cast<std::size_t>(found)], path, allowed, consume);
    if (inflated.isFailure()) return inflated;
    handle_->bytesRead += inflated.value();
    return inflated;
}

Result<ZipFileReader::MemberReading, ZipError> ZipFileReader::openMember(const QString& path) {
    const qsizetype found = paths_.lastIndexOf(path);
    if (found < 0) return Failure(readFailure(ZipError::Kind::missingEntry, path, {}));
    const std::int64_t allowed = std::min(limits_.maxEntryBytes, limits_.maxTotalBytes - handle_->bytesRead);
    auto inflation = ZipMemberInflation::open(handle_->zip, indexes_[static_cast<std::size_t>(found)], path, allowed);
    if (inflation.isFailure()) return Failure(inflation.error());
    // The reading gets a reference to the total inside the heap-held Handle, so it stays valid
    // when the reader is moved, but not once the reader is destroyed.
    return Success(MemberReading(std::move(inflation.value()), handle_->bytesRead));
}

ZipFileReader::MemberReading::MemberReading(ZipMemberInflation inflation, std::int64_t& bytesRead)
    : inflation_(std::move(inflation)), bytesRead_(&bytesRead) {}

Result<QByteArrayView, ZipError> ZipFileReader::MemberReading::next() {
    auto read = inflation_.next();
    // An empty view marks the end. The pointer is swapped for null as the size is added, so
    // further calls after the end do not count the member twice; a reading abandoned halfway adds
    // nothing.
    if (read.isSuccess() && read.value().isEmpty() && bytesRead_) *std::exchange(bytesRead_, nullptr) += inflation_.inflated();
    return read;
}

}  // namespace sk
