#include "application/archive/zip_file_reader.h"

#include "application/archive/zip_checked_open.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <zip.h>

#include <algorithm>
#include <array>

namespace sk {
namespace {

constexpr zip_int64_t kPieceBytes = 64 * 1024;

// What libzip's error code says of the archive (`whole`) or of one member's data.
ZipError::Kind kindOf(int code, bool whole) {
    switch (code) {
        case ZIP_ER_NOZIP:
        case ZIP_ER_INCONS:
            return whole ? ZipError::Kind::notZip : ZipError::Kind::damaged;
        case ZIP_ER_CRC:
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA:
        case ZIP_ER_COMPNOTSUPP:
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_EOF:
            return ZipError::Kind::damaged;
        default:
            return ZipError::Kind::failed;
    }
}

ZipError readFailure(ZipError::Kind kind, const QString& entry, const QString& detail) { return {kind, entry, detail}; }

}  // namespace

struct ZipFileReader::Handle {
    zip_t* zip = nullptr;

    ~Handle() {
        if (zip) zip_discard(zip);
    }
};

ZipFileReader::ZipFileReader(std::unique_ptr<Handle> handle, ZipLimits limits)
    : handle_(std::move(handle)), limits_(limits) {}

ZipFileReader::ZipFileReader(ZipFileReader&&) noexcept = default;
ZipFileReader& ZipFileReader::operator=(ZipFileReader&&) noexcept = default;
ZipFileReader::~ZipFileReader() = default;

Result<ZipFileReader, ZipError> ZipFileReader::open(const QString& filePath, ZipLimits limits) {
    // libzip opens an empty file as an archive without members; a package is never empty.
    if (const QFileInfo file(filePath); file.isFile() && file.size() == 0)
        return Failure(readFailure(ZipError::Kind::notZip, {}, QStringLiteral("an empty file")));
    const QByteArray nativePath = QFile::encodeName(filePath);
    auto handle = std::make_unique<Handle>();
    zip_error_t error;
    zip_error_init(&error);
    if (zip_source_t* source = zip_source_file_create(nativePath.constData(), 0, 0, &error))
        handle->zip = openZipSourceChecked(source, error);
    if (!handle->zip) {
        const int code = zip_error_code_zip(&error);
        const QString detail = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        const bool missing = code == ZIP_ER_NOENT || code == ZIP_ER_OPEN || code == ZIP_ER_READ;
        return Failure(readFailure(missing ? ZipError::Kind::failed : kindOf(code, true), {}, detail));
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(handle->zip, 0);
    if (count > limits.maxEntries)
        return Failure(readFailure(ZipError::Kind::tooManyEntries, {}, QStringLiteral("%1 members").arg(count)));
    ZipFileReader reader(std::move(handle), limits);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(reader.handle_->zip, static_cast<zip_uint64_t>(index), 0);
        if (!name) continue;
        const QString path = QString::fromUtf8(name);
        if (path.endsWith(QLatin1Char('/'))) continue;
        reader.paths_.append(path);
        reader.indexes_.push_back(index);
    }
    return Success(std::move(reader));
}

Result<QByteArray, ZipError> ZipFileReader::read(const QString& path) {
    QByteArray bytes;
    auto read = readPieces(path, [&bytes](const char* data, std::int64_t size) {
        bytes.append(data, static_cast<qsizetype>(size));
        return true;
    });
    if (read.isFailure()) return Failure(read.error());
    return Success(std::move(bytes));
}

Result<std::int64_t, ZipError> ZipFileReader::readTo(const QString& path, QIODevice& sink) {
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
    zip_t* zip = handle_->zip;
    const auto at = static_cast<zip_uint64_t>(indexes_[static_cast<std::size_t>(found)]);
    const std::int64_t allowed = std::max<std::int64_t>(0, std::min(limits_.maxEntryBytes, limits_.maxTotalBytes - bytesRead_));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, at, 0, &stat) != 0)
        return Failure(readFailure(ZipError::Kind::failed, path, QString::fromUtf8(zip_strerror(zip))));
    // The declared size is only a first test: a member may inflate to more than its header says.
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > static_cast<zip_uint64_t>(allowed))
        return Failure(readFailure(ZipError::Kind::tooLarge, path, QStringLiteral("declares %1 bytes").arg(stat.size)));

    zip_file_t* file = zip_fopen_index(zip, at, 0);
    if (!file) {
        zip_error_t* error = zip_get_error(zip);
        return Failure(readFailure(kindOf(zip_error_code_zip(error), false), path, QString::fromUtf8(zip_error_strerror(error))));
    }
    std::int64_t inflated = 0;
    std::array<char, kPieceBytes> piece;
    for (;;) {
        const zip_int64_t got = zip_fread(file, piece.data(), piece.size());
        if (got < 0) {
            zip_error_t* error = zip_file_get_error(file);
            const ZipError damaged =
                readFailure(kindOf(zip_error_code_zip(error), false), path, QString::fromUtf8(zip_error_strerror(error)));
            zip_fclose(file);
            return Failure(damaged);
        }
        if (got == 0) break;
        if (inflated + got > allowed) {
            zip_fclose(file);
            return Failure(readFailure(ZipError::Kind::tooLarge, path, QStringLiteral("inflates past %1 bytes").arg(allowed)));
        }
        inflated += got;
        if (!consume(piece.data(), got)) {
            zip_fclose(file);
            return Failure(readFailure(ZipError::Kind::failed, path, QStringLiteral("the reader of the member stopped")));
        }
    }
    // Closing checks the CRC-32 of the whole member.
    if (const int closed = zip_fclose(file); closed != 0)
        return Failure(readFailure(kindOf(closed, false), path, QString::fromUtf8(zip_strerror(zip))));
    bytesRead_ += inflated;
    return Success(inflated);
}

}  // namespace sk
