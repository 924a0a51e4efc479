#include "application/archive/zip_archive.h"

#include "application/archive/zip_checked_open.h"

#include <QtEndian>

#include <zip.h>

#include <algorithm>
#include <array>
#include <optional>

namespace sk {
namespace {

// 1 January 2026, 00:00, in the DOS form of ZIP headers.
constexpr zip_uint16_t kStableDosDate = 0x5C21;
constexpr zip_uint16_t kStableDosTime = 0;
constexpr zip_int64_t kReadPiece = 64 * 1024;

QString libzipText(zip_error_t& error) { return QString::fromUtf8(zip_error_strerror(&error)); }

ZipError::Kind kindOfLibzipError(int code) {
    switch (code) {
        case ZIP_ER_NOZIP:
            return ZipError::Kind::notZip;
        case ZIP_ER_INCONS:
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

// A member whose data does not match its headers is damaged, whatever libzip calls it.
ZipError::Kind kindOfReadError(int code) {
    const ZipError::Kind kind = kindOfLibzipError(code);
    return kind == ZipError::Kind::notZip ? ZipError::Kind::damaged : kind;
}

// The number of members the end of central directory record declares (its ZIP64 form when the
// plain one says 0xFFFF), read before libzip builds its own list of them; none when the record is
// not found, which libzip then reports.
std::optional<std::uint64_t> declaredMemberCount(const QByteArray& bytes) {
    constexpr qsizetype kEndRecord = 22;
    constexpr qsizetype kLongestComment = 0xFFFF;
    const qsizetype last = bytes.size() - kEndRecord;
    for (qsizetype at = last; at >= 0 && at >= last - kLongestComment; --at) {
        if (!QByteArrayView(bytes).sliced(at, 4).startsWith("PK\x05\x06")) continue;
        const auto count = qFromLittleEndian<quint16>(bytes.constData() + at + 10);
        if (count != 0xFFFF) return count;
        // The ZIP64 locator stands just before the record and gives the ZIP64 record's offset.
        constexpr qsizetype kLocator = 20;
        if (at < kLocator || !QByteArrayView(bytes).sliced(at - kLocator, 4).startsWith("PK\x06\x07")) return count;
        const auto offset = qFromLittleEndian<quint64>(bytes.constData() + at - kLocator + 8);
        if (bytes.size() < 56 || offset > static_cast<quint64>(bytes.size() - 56) ||
            !QByteArrayView(bytes).sliced(static_cast<qsizetype>(offset), 4).startsWith("PK\x06\x06"))
            return std::nullopt;
        return qFromLittleEndian<quint64>(bytes.constData() + offset + 32);
    }
    return std::nullopt;
}

ZipError errorOf(ZipError::Kind kind, const QString& entry, const QString& detail = {}) { return {kind, entry, detail}; }

QString kindName(ZipError::Kind kind) {
    switch (kind) {
        case ZipError::Kind::notZip: return QStringLiteral("notZip");
        case ZipError::Kind::damaged: return QStringLiteral("damaged");
        case ZipError::Kind::tooLarge: return QStringLiteral("tooLarge");
        case ZipError::Kind::tooManyEntries: return QStringLiteral("tooManyEntries");
        case ZipError::Kind::missingEntry: return QStringLiteral("missingEntry");
        case ZipError::Kind::failed: return QStringLiteral("failed");
    }
    return QStringLiteral("failed");
}

}  // namespace

QString toText(const ZipError& error) {
    QString text = QStringLiteral("ZipError.") + kindName(error.kind);
    if (!error.entry.isEmpty()) text += QLatin1Char('(') + error.entry + QLatin1Char(')');
    if (!error.detail.isEmpty()) text += QStringLiteral(": ") + error.detail;
    return text;
}

struct ZipArchive::Handle {
    QByteArray bytes;  // what libzip reads; kept as long as the archive
    zip_t* zip = nullptr;

    ~Handle() {
        if (zip) zip_discard(zip);
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Handle> handle, ZipLimits limits)
    : handle_(std::move(handle)), limits_(limits) {}

ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

Result<ZipArchive, ZipError> ZipArchive::open(QByteArray bytes, ZipLimits limits) {
    if (bytes.isEmpty()) return Failure(errorOf(ZipError::Kind::notZip, {}, QStringLiteral("no bytes")));
    if (const auto members = declaredMemberCount(bytes); members && *members > static_cast<std::uint64_t>(limits.maxEntries))
        return Failure(errorOf(ZipError::Kind::tooManyEntries, {}, QStringLiteral("%1 members").arg(*members)));
    auto handle = std::make_unique<Handle>();
    handle->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(handle->bytes.constData(),
                                                    static_cast<zip_uint64_t>(handle->bytes.size()), 0, &error);
    if (!source) {
        const QString detail = libzipText(error);
        zip_error_fini(&error);
        return Failure(errorOf(ZipError::Kind::failed, {}, detail));
    }
    handle->zip = openZipSourceChecked(source, error);
    if (!handle->zip) {
        const ZipError failure = errorOf(kindOfLibzipError(zip_error_code_zip(&error)), {}, libzipText(error));
        zip_error_fini(&error);
        return Failure(failure);
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(handle->zip, 0);
    if (count > limits.maxEntries) {
        return Failure(errorOf(ZipError::Kind::tooManyEntries, {}, QStringLiteral("%1 members").arg(count)));
    }
    ZipArchive archive(std::move(handle), limits);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.handle_->zip, static_cast<zip_uint64_t>(index), 0);
        if (!name) continue;
        const QString path = QString::fromUtf8(name);
        if (path.endsWith(QLatin1Char('/'))) continue;
        archive.paths_.append(path);
        archive.indexes_.push_back(index);
    }
    return Success(std::move(archive));
}

Result<QByteArray, ZipError> ZipArchive::read(const QString& path) {
    // The last member of that path, as a reader that lets later entries win expects.
    for (qsizetype i = paths_.size() - 1; i >= 0; --i) {
        if (paths_[i] == path) return readIndex(indexes_[static_cast<std::size_t>(i)], path);
    }
    return Failure(errorOf(ZipError::Kind::missingEntry, path));
}

Result<std::vector<ZipEntry>, ZipError> ZipArchive::readAll() {
    // What the headers declare together is refused before anything is inflated; what the members
    // really inflate to is counted again as they are read.
    std::int64_t declared = bytesRead_;
    for (const std::int64_t index : indexes_) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(handle_->zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0)
            continue;
        declared += static_cast<std::int64_t>(std::min<zip_uint64_t>(stat.size, static_cast<zip_uint64_t>(limits_.maxTotalBytes) + 1));
        if (declared > limits_.maxTotalBytes)
            return Failure(errorOf(ZipError::Kind::tooLarge, {}, QStringLiteral("members declare more than %1 bytes")
                                                                     .arg(limits_.maxTotalBytes)));
    }
    std::vector<ZipEntry> entries;
    entries.reserve(indexes_.size());
    for (std::size_t i = 0; i < indexes_.size(); ++i) {
        auto bytes = readIndex(indexes_[i], paths_[static_cast<qsizetype>(i)]);
        if (bytes.isFailure()) return Failure(bytes.error());
        entries.push_back({paths_[static_cast<qsizetype>(i)], std::move(bytes.value())});
    }
    return Success(std::move(entries));
}

Result<QByteArray, ZipError> ZipArchive::readIndex(std::int64_t index, const QString& path) {
    zip_t* zip = handle_->zip;
    const auto at = static_cast<zip_uint64_t>(index);
    const std::int64_t allowed = std::min(limits_.maxEntryBytes, limits_.maxTotalBytes - bytesRead_);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, at, 0, &stat) != 0)
        return Failure(errorOf(ZipError::Kind::failed, path, QString::fromUtf8(zip_strerror(zip))));
    const bool declared = (stat.valid & ZIP_STAT_SIZE) != 0;
    if (declared && stat.size > static_cast<zip_uint64_t>(std::max<std::int64_t>(allowed, 0)))
        return Failure(errorOf(ZipError::Kind::tooLarge, path, QStringLiteral("declares %1 bytes").arg(stat.size)));

    zip_file_t* file = zip_fopen_index(zip, at, 0);
    if (!file) {
        zip_error_t* error = zip_get_error(zip);
        return Failure(errorOf(kindOfReadError(zip_error_code_zip(error)), path, libzipText(*error)));
    }
    // A member may inflate to what its central header declares and no more: beyond that its data
    // lies about its size, and what it would hold is never taken in.
    const std::int64_t expected = declared ? static_cast<std::int64_t>(stat.size) : allowed;
    QByteArray bytes;
    if (declared) bytes.reserve(static_cast<qsizetype>(stat.size));
    std::array<char, kReadPiece> piece;
    for (;;) {
        const zip_int64_t got = zip_fread(file, piece.data(), piece.size());
        if (got < 0) {
            zip_error_t* error = zip_file_get_error(file);
            const ZipError failure = errorOf(kindOfReadError(zip_error_code_zip(error)), path, libzipText(*error));
            zip_fclose(file);
            return Failure(failure);
        }
        if (got == 0) break;
        if (bytes.size() + got > expected) {
            zip_fclose(file);
            if (declared)
                return Failure(errorOf(ZipError::Kind::damaged, path, QStringLiteral("inflates past its declared %1 bytes").arg(expected)));
            return Failure(errorOf(ZipError::Kind::tooLarge, path, QStringLiteral("inflates past %1 bytes").arg(allowed)));
        }
        // Grown by at most the limit, never by doubling past it.
        if (bytes.capacity() < bytes.size() + got)
            bytes.reserve(static_cast<qsizetype>(std::min<std::int64_t>(expected, 2 * (bytes.size() + got))));
        bytes.append(piece.data(), static_cast<qsizetype>(got));
    }
    if (const int closed = zip_fclose(file); closed != 0)
        return Failure(errorOf(kindOfReadError(closed), path, QString::fromUtf8(zip_strerror(zip))));
    bytesRead_ += bytes.size();
    return Success(std::move(bytes));
}

void ZipWriter::add(const QString& path, QByteArray bytes) { entries_.push_back({path, std::move(bytes)}); }

Result<QByteArray, ZipError> ZipWriter::finish() const {
    zip_error_t error;
    zip_error_init(&error);
    const auto fail = [&error](const QString& entry, const QString& detail) {
        zip_error_fini(&error);
        return Failure(errorOf(ZipError::Kind::failed, entry, detail));
    };
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) return fail({}, libzipText(error));
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!zip) {
        zip_source_free(target);
        return fail({}, libzipText(error));
    }
    // The archive's bytes outlive the archive object that wrote them.
    zip_source_keep(target);
    for (const ZipEntry& entry : entries_) {
        zip_source_t* member = zip_source_buffer(zip, entry.bytes.constData(),
                                                 static_cast<zip_uint64_t>(entry.bytes.size()), 0);
        const zip_int64_t index =
            member ? zip_file_add(zip, entry.path.toUtf8().constData(), member, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (member) zip_source_free(member);
            const QString detail = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            zip_source_free(target);
            return fail(entry.path, detail);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, 1) != 0 ||
            zip_file_set_dostime(zip, at, kStableDosTime, kStableDosDate, 0) != 0) {
            const QString detail = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            zip_source_free(target);
            return fail(entry.path, detail);
        }
    }
    if (zip_close(zip) != 0) {
        const QString detail = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        zip_source_free(target);
        return fail({}, detail);
    }
    QByteArray bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target, &stat) != 0 || zip_source_open(target) != 0) {
        zip_source_free(target);
        return fail({}, QStringLiteral("the written archive could not be read back"));
    }
    bytes.resize(static_cast<qsizetype>(stat.size));
    const zip_int64_t got = zip_source_read(target, bytes.data(), stat.size);
    zip_source_close(target);
    zip_source_free(target);
    if (got != static_cast<zip_int64_t>(stat.size)) return fail({}, QStringLiteral("the written archive was cut short"));
    zip_error_fini(&error);
    return Success(std::move(bytes));
}

}  // namespace sk
