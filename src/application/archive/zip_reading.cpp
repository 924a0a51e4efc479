/*
 * Opens ZIP archives through libzip and inflates their members under a byte allowance.
 * openZipChecked takes a source and the count that declaredZipMemberCount may have found, and
 * gives back the archive with two parallel lists, paths and libzip indexes. For one member,
 * readZipMember chooses between a single libdeflate pass over the stored bytes and the route in
 * pieces, where inflateZipMember draws on a ZipMemberInflation until it yields an empty view.
 * Either way the declared size is compared with the allowance before anything is inflated.
 */
#include "application/archive/zip_reading.h"

#include "application/archive/libdeflate_library.h"
#include "application/archive/libzip_library.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

namespace sk {
namespace {

constexpr zip_int64_t kPieceBytes = 64 * 1024;
// A deflated member up to this many stored bytes is inflated whole; a larger one, in pieces, so
// that its stored bytes are never held beside it.
constexpr zip_uint64_t kMostStoredBytesInflatedWhole = 64 * 1024 * 1024;

ZipError failureOf(ZipError::Kind kind, const QString& entry, const QString& detail) { return {kind, entry, detail}; }

QString libzipErrorText(zip_error_t& error) { return QString::fromUtf8(libZip().zip_error_strerror(&error)); }

// libzip's own text for one of its error codes, as its readers give it.
QString libzipErrorText(int code) {
    zip_error_t error;
    libZip().zip_error_init_with_code(&error, code);
    QString text = libzipErrorText(error);
    libZip().zip_error_fini(&error);
    return text;
}

// Lets unique_ptr hand the decompressor back to libdeflate on each return path of inflateWhole.
struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const {
        libDeflate().libdeflate_free_decompressor(decompressor);
    }
};

// Whether the member is one `inflateWhole` reads: deflated, not encrypted, its sizes and CRC-32
// declared, its stored bytes few enough to hold beside it.
bool inflatesWhole(const zip_stat_t& stat) {
    // libzip sets a bit in `valid` only for a field it filled in, so all of them are required
    // before any of the fields is relied on. A member lacking one goes the route in pieces.
    constexpr zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                                    ZIP_STAT_ENCRYPTION_METHOD;
    return (stat.valid & needed) == needed && stat.comp_method == ZIP_CM_DEFLATE &&
           stat.encryption_method == ZIP_EM_NONE && stat.comp_size <= kMostStoredBytesInflatedWhole;
}

// The member's stored bytes, read as they are, inflated at once by libdeflate (about twice as
// fast as zlib's inflate in pieces) into room for the size it declares and no more; then its
// CRC-32 checked. The same refusals as reading it in pieces: `damaged` when it inflates past
// that size, to less, or its data or CRC-32 is wrong.
Result<QByteArray, ZipError> inflateWhole(zip_t* zip, const zip_stat_t& stat, std::int64_t index, const QString& path) {
    // ZIP_FL_COMPRESSED asks for the stored bytes without inflating them. Both buffers below are
    // sized from `stat` with no check here: inflatesWhole has bounded the stored size, and
    // readZipMember has compared the declared size with the allowance. A new caller has to do the
    // same.
    zip_file_t* file = libZip().zip_fopen_index(zip, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED);
    if (!file) {
        zip_error_t* error = libZip().zip_get_error(zip);
        return Failure(failureOf(zipErrorKind(libZip().zip_error_code_zip(error), false), path,
                                 libzipErrorText(*error)));
    }
    QByteArray stored(static_cast<qsizetype>(stat.comp_size), Qt::Uninitialized);
    const zip_int64_t got = libZip().zip_fread(file, stored.data(), stat.comp_size);
    if (got != static_cast<zip_int64_t>(stat.comp_size)) {
        zip_error_t* error = libZip().zip_file_get_error(file);
        // A short read is no error to libzip, so its error object has nothing to say; the
        // end-of-file code stands in for it and makes the member `damaged`.
        const int code = got < 0 ? libZip().zip_error_code_zip(error) : ZIP_ER_EOF;
        // Built before the file is closed, since closing frees the error object the text comes
        // from.
        const ZipError failure =
            failureOf(zipErrorKind(code, false), path, got < 0 ? libzipErrorText(*error) : libzipErrorText(code));
        libZip().zip_fclose(file);
        return Failure(failure);
    }
    libZip().zip_fclose(file);
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libDeflate().libdeflate_alloc_decompressor());
    // Running out of memory says nothing about the archive, so this is `failed`, not `damaged`;
    // libzip only lends its wording.
    if (!decompressor) return Failure(failureOf(ZipError::Kind::failed, path, libzipErrorText(ZIP_ER_MEMORY)));
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    // No count of bytes out: the member must inflate to exactly the size it declares.
    const libdeflate_result inflated =
        libDeflate().libdeflate_deflate_decompress(decompressor.get(), stored.constData(), std::size_t(stored.size()),
                                                   bytes.data(), std::size_t(bytes.size()), nullptr);
    switch (inflated) {
        case LIBDEFLATE_SUCCESS:
            break;
        case LIBDEFLATE_INSUFFICIENT_SPACE:
            return Failure(failureOf(ZipError::Kind::damaged, path,
                                     QStringLiteral("inflates past its declared %1 bytes").arg(stat.size)));
        case LIBDEFLATE_SHORT_OUTPUT:
            return Failure(failureOf(ZipError::Kind::damaged, path,
                                     QStringLiteral("inflates to less than its declared %1 bytes").arg(stat.size)));
        default:
            return Failure(failureOf(ZipError::Kind::damaged, path, libzipErrorText(ZIP_ER_COMPRESSED_DATA)));
    }
    // libzip does not check the CRC-32 of a member opened as stored bytes, so it is compared here
    // with the declared one.
    if (libDeflate().libdeflate_crc32(0, bytes.constData(), std::size_t(bytes.size())) != stat.crc)
        return Failure(failureOf(ZipError::Kind::damaged, path, libzipErrorText(ZIP_ER_CRC)));
    return Success(std::move(bytes));
}

}  // namespace

// Maps libzip's codes to the kinds callers see. ZIP_ER_NOZIP depends on the moment: when opening,
// the bytes are no ZIP, but when reading a member the archive was already accepted, so it counts
// as damage. Unsupported compression and encryption are also `damaged`; codes not listed, such as
// a failed file read, become `failed`.
ZipError::Kind zipErrorKind(int code, bool wholeArchive) {
    switch (code) {
        case ZIP_ER_NOZIP:
            return wholeArchive ? ZipError::Kind::notZip : ZipError::Kind::damaged;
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

// Finds the member count in the end record without building a member list. No count means it could
// not be determined, not that the archive is bad: openZipChecked then leaves the verdict to libzip
// and compares libzip's own count instead.
std::optional<std::uint64_t> declaredZipMemberCount(std::int64_t size, const ZipBytesAt& bytesAt) {
    constexpr std::int64_t kEndRecord = 22;
    constexpr std::int64_t kLongestComment = 0xFFFF;
    constexpr std::int64_t kLocator = 20;
    constexpr std::int64_t kZip64Record = 56;
    if (size < kEndRecord) return std::nullopt;
    // The record ends the archive, after a comment of at most 65,535 bytes; the ZIP64 locator
    // stands just before it.
    const std::int64_t tailStart = std::max<std::int64_t>(0, size - kEndRecord - kLongestComment - kLocator);
    const QByteArray tail = bytesAt(tailStart, size - tailStart);
    if (tail.size() != size - tailStart) return std::nullopt;
    const qsizetype last = tail.size() - kEndRecord;
    const qsizetype first = std::max<qsizetype>(0, last - kLongestComment);
    // Goes backwards from the last place where a whole record fits, so an archive without a
    // comment is matched at the first step, and one with a 5-byte comment at the sixth.
    for (qsizetype at = last; at >= first; --at) {
        if (!QByteArrayView(tail).sliced(at, 4).startsWith("PK\x05\x06")) continue;
        const auto count = qFromLittleEndian<quint16>(tail.constData() + at + 10);
        // The field has 16 bits, and 0xFFFF may mean that the true count stands in the ZIP64
        // record. Without a locator just before, it is taken literally as 65,535 members.
        if (count != 0xFFFF) return count;
        if (at < kLocator || !QByteArrayView(tail).sliced(at - kLocator, 4).startsWith("PK\x06\x07")) return count;
        const auto offset = qFromLittleEndian<quint64>(tail.constData() + at - kLocator + 8);
        // The offset comes from the file, so it is checked before use. Subtracting from `size`,
        // known to be at least 56 here, avoids the overflow that adding 56 to a huge offset could
        // cause.
        if (size < kZip64Record || offset > static_cast<quint64>(size - kZip64Record)) return std::nullopt;
        const QByteArray record = bytesAt(static_cast<std::int64_t>(offset), kZip64Record);
        if (record.size() != kZip64Record || !record.startsWith("PK\x06\x06")) return std::nullopt;
        return qFromLittleEndian<quint64>(record.constData() + 32);
    }
    return std::nullopt;
}

Result<OpenedZip, ZipError> openZipChecked(zip_source_t* source, std::optional<std::uint64_t> declaredMembers,
                                           std::int64_t maxEntries) {
    // Refused before libzip builds its list of the members, whose size the record sets.
    if (declaredMembers && *declaredMembers > static_cast<std::uint64_t>(maxEntries)) {
        // From the call on, this function is responsible for the source: each failing path frees
        // it, directly or by discarding the archive that owns it.
        libZip().zip_source_free(source);
        return Failure(failureOf(ZipError::Kind::tooManyEntries, {}, QStringLiteral("%1 members").arg(*declaredMembers)));
    }
    zip_error_t error;
    libZip().zip_error_init(&error);
    zip_t* zip = libZip().zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    // ZIP_ER_EXISTS means two members share a name, which only the consistency checks refuse. The
    // failed open left the source with us, so it can be used again; the error is reset first to
    // drop what the first attempt stored.
    if (!zip && libZip().zip_error_code_zip(&error) == ZIP_ER_EXISTS) {
        libZip().zip_error_fini(&error);
        libZip().zip_error_init(&error);
        zip = libZip().zip_open_from_source(source, ZIP_RDONLY, &error);
    }
    if (!zip) {
        libZip().zip_source_free(source);
        const ZipError failure =
            failureOf(zipErrorKind(libZip().zip_error_code_zip(&error), true), {}, libzipErrorText(error));
        libZip().zip_error_fini(&error);
        return Failure(failure);
    }
    libZip().zip_error_fini(&error);
    const zip_int64_t count = libZip().zip_get_num_entries(zip, 0);
    // Checked again with libzip's own count, since the declared one may be absent or differ. It
    // includes directory entries, although the lists below leave them out.
    if (count > maxEntries) {
        libZip().zip_discard(zip);
        return Failure(failureOf(ZipError::Kind::tooManyEntries, {}, QStringLiteral("%1 members").arg(count)));
    }
    OpenedZip opened{zip, {}, {}};
    opened.paths.reserve(count);
    opened.indexes.reserve(static_cast<std::size_t>(count));
    // A skipped entry adds to neither list, so the two stay in step while libzip's indexes keep
    // their gaps: entries "a/", "a/x" and "b" give the paths {a/x, b} and the indexes {1, 2}.
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = libZip().zip_get_name(zip, static_cast<zip_uint64_t>(index), 0);
        if (!name) continue;
        QString path = QString::fromUtf8(name);
        if (path.endsWith(QLatin1Char('/'))) continue;
        opened.paths.append(std::move(path));
        opened.indexes.push_back(index);
    }
    return Success(std::move(opened));
}

Result<QByteArray, ZipError> readZipMember(zip_t* zip, std::int64_t index, const QString& path, std::int64_t allowed) {
    // A negative allowance would turn into a huge limit in the unsigned comparisons below. At 0 an
    // empty member can still be read.
    allowed = std::max<std::int64_t>(allowed, 0);
    QByteArray bytes;
    zip_stat_t stat;
    libZip().zip_stat_init(&stat);
    const bool known = libZip().zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) == 0;
    // Must come before inflateWhole, which allocates the declared size outright.
    if (known && (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > static_cast<zip_uint64_t>(allowed))
        return Failure(failureOf(ZipError::Kind::tooLarge, path, QStringLiteral("declares %1 bytes").arg(stat.size)));
    // When libzip cannot describe the member, both shortcuts are passed over and inflateZipMember
    // reports the failure from its own lookup.
    if (known && inflatesWhole(stat)) return inflateWhole(zip, stat, index, path);
    if (known && (stat.valid & ZIP_STAT_SIZE) != 0)
        bytes.reserve(static_cast<qsizetype>(std::min<zip_uint64_t>(stat.size, static_cast<zip_uint64_t>(allowed))));
    auto inflated = inflateZipMember(zip, index, path, allowed, [&bytes](const char* data, std::int64_t size) {
        bytes.append(data, static_cast<qsizetype>(size));
        return true;
    });
    if (inflated.isFailure()) return Failure(inflated.error());
    return Success(std::move(bytes));
}

Result<ZipMemberInflation, ZipError> ZipMemberInflation::open(zip_t* zip, std::int64_t index, const QString& path,
                                                               std::int64_t allowed) {
    const auto at = static_cast<zip_uint64_t>(index);
    allowed = std::max<std::int64_t>(allowed, 0);
    zip_stat_t stat;
    libZip().zip_stat_init(&stat);
    if (libZip().zip_stat_index(zip, at, 0, &stat) != 0)
        return Failure(
            failureOf(ZipError::Kind::failed, path, QString::fromUtf8(libZip().zip_strerror(zip))));
    const bool declared = (stat.valid & ZIP_STAT_SIZE) != 0;
    // Refuses on the declared size alone, before the member is opened. One without a declared size
    // is held to the allowance while it inflates.
    if (declared && stat.size > static_cast<zip_uint64_t>(allowed))
        return Failure(failureOf(ZipError::Kind::tooLarge, path, QStringLiteral("declares %1 bytes").arg(stat.size)));

    zip_file_t* file = libZip().zip_fopen_index(zip, at, 0);
    if (!file) {
        zip_error_t* error = libZip().zip_get_error(zip);
        return Failure(failureOf(zipErrorKind(libZip().zip_error_code_zip(error), false), path,
                                 libzipErrorText(*error)));
    }
    // A member may inflate to what its central header declares and no more: beyond that its data
    // lies about its size, and what it would hold is never taken in.
    const std::int64_t expected = declared ? static_cast<std::int64_t>(stat.size) : allowed;
    return Success(ZipMemberInflation(zip, file, path, declared, expected, allowed));
}

ZipMemberInflation::ZipMemberInflation(zip_t* zip, zip_file_t* file, QString path, bool declared, std::int64_t expected,
                                       std::int64_t allowed)
    : zip_(zip), file_(file), path_(std::move(path)), declared_(declared), expected_(expected), allowed_(allowed),
      buffer_(kPieceBytes, Qt::Uninitialized) {}

// Taking the file out of `other` leaves exactly one object to close it; the one moved from then
// closes nothing.
ZipMemberInflation::ZipMemberInflation(ZipMemberInflation&& other) noexcept
    : zip_(other.zip_), file_(std::exchange(other.file_, nullptr)), path_(std::move(other.path_)),
      declared_(other.declared_), expected_(other.expected_), allowed_(other.allowed_), inflated_(other.inflated_),
      buffer_(std::move(other.buffer_)), failure_(std::move(other.failure_)) {}

ZipMemberInflation& ZipMemberInflation::operator=(ZipMemberInflation&& other) noexcept {
    // Without this check, assigning an object to itself would close the file it is still reading.
    // The close below releases the member held so far before its handle is overwritten.
    if (this == &other) return *this;
    (void)close();
    zip_ = other.zip_;
    file_ = std::exchange(other.file_, nullptr);
    path_ = std::move(other.path_);
    declared_ = other.declared_;
    expected_ = other.expected_;
    allowed_ = other.allowed_;
    inflated_ = other.inflated_;
    buffer_ = std::move(other.buffer_);
    failure_ = std::move(other.failure_);
    return *this;
}

ZipMemberInflation::~ZipMemberInflation() { (void)close(); }

// Ends the reading and settles what later calls to next return: the stored failure if there is
// one, otherwise an empty view. The file pointer is cleared as it is closed, so calling this again
// is harmless.
Result<QByteArrayView, ZipError> ZipMemberInflation::close(std::optional<ZipError> failure) {
    if (file_) libZip().zip_fclose(std::exchange(file_, nullptr));
    if (failure) failure_ = std::move(failure);
    if (failure_) return Failure(*failure_);
    return Success(QByteArrayView());
}

Result<QByteArrayView, ZipError> ZipMemberInflation::next() {
    // Already finished or failed, so the same outcome is given again.
    if (!file_) return close();
    const zip_int64_t got = libZip().zip_fread(file_, buffer_.data(), buffer_.size());
    if (got < 0) {
        zip_error_t* error = libZip().zip_file_get_error(file_);
        // The error is turned into a ZipError while the file is still open, as the argument is
        // built before close frees it.
        return close(failureOf(zipErrorKind(libZip().zip_error_code_zip(error), false), path_, libzipErrorText(*error)));
    }
    if (got == 0) {
        // Closing checks the CRC-32 of the whole member.
        if (const int closed = libZip().zip_fclose(std::exchange(file_, nullptr)); closed != 0)
            return close(failureOf(zipErrorKind(closed, false), path_, QString::fromUtf8(libZip().zip_strerror(zip_))));
        return Success(QByteArrayView());
    }
    // Tested before the piece is counted or handed out, so no byte past the limit reaches the
    // caller. With 100,000 bytes declared, pieces of 65,536 and 34,464 pass, while a second piece
    // of 34,465 is refused. Passing a declared size means `damaged`; passing the allowance when
    // none was declared means `tooLarge`.
    if (inflated_ + got > expected_) {
        if (declared_)
            return close(failureOf(ZipError::Kind::damaged, path_,
                                   QStringLiteral("inflates past its declared %1 bytes").arg(expected_)));
        return close(failureOf(ZipError::Kind::tooLarge, path_, QStringLiteral("inflates past %1 bytes").arg(allowed_)));
    }
    inflated_ += got;
    // The view points into `buffer_`, which the next call overwrites.
    return Success(QByteArrayView(buffer_.constData(), got));
}

Result<std::int64_t, ZipError> inflateZipMember(zip_t* zip, std::int64_t index, const QString& path,
                                                std::int64_t allowed, const ZipPieceConsumer& consume) {
    auto member = ZipMemberInflation::open(zip, index, path, allowed);
    if (member.isFailure()) return Failure(member.error());
    for (;;) {
        auto read = member.value().next();
        if (read.isFailure()) return Failure(read.error());
        // Only here is the CRC-32 known to match, so pieces already consumed must be treated as
        // provisional until this returns success.
        if (read.value().isEmpty()) return Success(member.value().inflated());
        // Returning early destroys `member`, which closes the file; the rest of the member is not
        // inflated and its CRC-32 goes unreported.
        if (!consume(read.value().data(), read.value().size()))
            return Failure(failureOf(ZipError::Kind::failed, path, QStringLiteral("the reader of the member stopped")));
    }
}

}  // namespace sk
