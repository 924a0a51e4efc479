/*
 * Reads ZIP archives held in memory and writes new ones into memory, through the libzip functions
 * reached by libZip(). ZipArchive::open gives the bytes to libzip and keeps the member paths and
 * indexes that openZipChecked returns; read and readAll then fetch members through readIndex. That
 * method counts inflated bytes in bytesRead_, so one total limit covers the archive's whole life,
 * not a single call. ZipWriter only collects entries in add; finish builds the archive from them
 * in that order.
 */
#include "application/archive/zip_archive.h"

#include "application/archive/libzip_library.h"
#include "application/archive/zip_reading.h"

#include <zip.h>

#include <algorithm>

namespace sk {
namespace {

// 1 January 2026, 00:00, in the DOS form of ZIP headers.
constexpr zip_uint16_t kStableDosDate = 0x5C21;
// A fixed time stamp keeps the clock out of the output, so writing the same entries later does not
// change their headers.
constexpr zip_uint16_t kStableDosTime = 0;

// The text belongs to the error object, so it must be copied like this before zip_error_fini is
// called on it.
QString libzipText(zip_error_t& error) { return QString::fromUtf8(libZip().zip_error_strerror(&error)); }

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

// Empty pieces are left out: "ZipError.notZip: no bytes" has no entry,
// "ZipError.missingEntry(export.json)" no detail.
QString toText(const ZipError& error) {
    QString text = QStringLiteral("ZipError.") + kindName(error.kind);
    if (!error.entry.isEmpty()) text += QLatin1Char('(') + error.entry + QLatin1Char(')');
    if (!error.detail.isEmpty()) text += QStringLiteral(": ") + error.detail;
    return text;
}

// Owns the libzip archive together with the memory it reads. It sits behind a pointer, so moving a
// ZipArchive leaves it where it is. The destructor's body runs before the members are destroyed,
// so the archive is discarded while its bytes still exist.
struct ZipArchive::Handle {
    QByteArray bytes;  // what libzip reads; kept as long as the archive
    zip_t* zip = nullptr;

    ~Handle() {
        if (zip) libZip().zip_discard(zip);
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Handle> handle, ZipLimits limits)
    : handle_(std::move(handle)), limits_(limits) {}

// Defaulted here, where Handle is a complete type, because destroying the unique_ptr needs its
// definition.
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

Result<ZipArchive, ZipError> ZipArchive::open(QByteArray bytes, ZipLimits limits) {
    if (bytes.isEmpty()) return Failure(errorOf(ZipError::Kind::notZip, {}, QStringLiteral("no bytes")));
    // Has to run before the bytes are moved into the handle below, since the lambda reads the
    // local variable.
    const auto declared = declaredZipMemberCount(bytes.size(), [&bytes](std::int64_t offset, std::int64_t length) {
        return bytes.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    });
    auto handle = std::make_unique<Handle>();
    handle->bytes = std::move(bytes);
    zip_error_t error;
    libZip().zip_error_init(&error);
    // The source borrows the handle's buffer: the 0 tells libzip not to free it. That buffer must
    // therefore be neither changed nor released while the archive is open.
    zip_source_t* source = libZip().zip_source_buffer_create(
        handle->bytes.constData(), static_cast<zip_uint64_t>(handle->bytes.size()), 0, &error);
    if (!source) {
        const QString detail = libzipText(error);
        libZip().zip_error_fini(&error);
        return Failure(errorOf(ZipError::Kind::failed, {}, detail));
    }
    libZip().zip_error_fini(&error);
    auto opened = openZipChecked(source, declared, limits.maxEntries);
    if (opened.isFailure()) return Failure(opened.error());
    // Set only after a successful open; on the earlier returns the handle's destructor finds null
    // and discards nothing.
    handle->zip = opened.value().zip;
    ZipArchive archive(std::move(handle), limits);
    // The two lists run in parallel: paths_[i] names the member whose libzip index is indexes_[i].
    archive.paths_ = std::move(opened.value().paths);
    archive.indexes_ = std::move(opened.value().indexes);
    return Success(std::move(archive));
}

// Nothing is cached, so reading a path twice inflates it twice and counts it twice against the
// total.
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
    // Starts from the bytes already read, so earlier calls to read leave less room here. A member
    // whose size libzip cannot tell is passed over and is bounded only when it is read.
    for (const std::int64_t index : indexes_) {
        zip_stat_t stat;
        libZip().zip_stat_init(&stat);
        if (libZip().zip_stat_index(handle_->zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0)
            continue;
        // The size is unsigned and comes from the file, so it is capped one above the limit before
        // the cast. With a limit of 100 and 90 counted, a huge size adds 101, and 191 is refused
        // without overflowing.
        declared += static_cast<std::int64_t>(std::min<zip_uint64_t>(stat.size, static_cast<zip_uint64_t>(limits_.maxTotalBytes) + 1));
        if (declared > limits_.maxTotalBytes)
            return Failure(errorOf(ZipError::Kind::tooLarge, {}, QStringLiteral("members declare more than %1 bytes")
                                                                     .arg(limits_.maxTotalBytes)));
    }
    std::vector<ZipEntry> entries;
    entries.reserve(indexes_.size());
    for (std::size_t i = 0; i < indexes_.size(); ++i) {
        // Members sharing a path are all returned, in the archive's order. One failure drops those
        // already read.
        auto bytes = readIndex(indexes_[i], paths_[static_cast<qsizetype>(i)]);
        if (bytes.isFailure()) return Failure(bytes.error());
        entries.push_back({paths_[static_cast<qsizetype>(i)], std::move(bytes.value())});
    }
    return Success(std::move(entries));
}

Result<QByteArray, ZipError> ZipArchive::readIndex(std::int64_t index, const QString& path) {
    // A member gets the smaller of its own limit and what is left of the total: with 100 per
    // entry, 150 in total and 120 read, it may take 30. A failed read adds nothing to the count.
    auto bytes = readZipMember(handle_->zip, index, path, std::min(limits_.maxEntryBytes, limits_.maxTotalBytes - bytesRead_));
    if (bytes.isSuccess()) bytesRead_ += bytes.value().size();
    return bytes;
}

// Paths are not compared here. A repeated one makes finish fail, because zip_file_add is called
// without the overwrite flag.
void ZipWriter::add(const QString& path, QByteArray bytes) { entries_.push_back({path, std::move(bytes)}); }

// Leaves the entries as they are, so it can be called again.
Result<QByteArray, ZipError> ZipWriter::finish() const {
    zip_error_t error;
    libZip().zip_error_init(&error);
    // The detail is already a copied string when the body runs, so releasing the error first does
    // not spoil it.
    const auto fail = [&error](const QString& entry, const QString& detail) {
        libZip().zip_error_fini(&error);
        return Failure(errorOf(ZipError::Kind::failed, entry, detail));
    };
    zip_source_t* target = libZip().zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) return fail({}, libzipText(error));
    zip_t* zip = libZip().zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!zip) {
        // A failed open does not take over the source, so it is still ours to free.
        libZip().zip_source_free(target);
        return fail({}, libzipText(error));
    }
    // The archive's bytes outlive the archive object that wrote them.
    libZip().zip_source_keep(target);
    // zip_source_keep added a reference of our own: closing or discarding the archive drops its
    // one, and each way out below must free target exactly once.
    for (const ZipEntry& entry : entries_) {
        // Borrowed, not copied: libzip reads these bytes in zip_close, so entries_ must stay
        // unchanged until then.
        zip_source_t* member = libZip().zip_source_buffer(zip, entry.bytes.constData(),
                                                          static_cast<zip_uint64_t>(entry.bytes.size()), 0);
        const zip_int64_t index =
            member ? libZip().zip_file_add(zip, entry.path.toUtf8().constData(), member, ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0) {
            // zip_file_add takes the member over only when it succeeds.
            if (member) libZip().zip_source_free(member);
            // The message belongs to the archive, so it is copied before the archive is discarded.
            const QString detail = QString::fromUtf8(libZip().zip_strerror(zip));
            libZip().zip_discard(zip);
            libZip().zip_source_free(target);
            return fail(entry.path, detail);
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Level 1 is deflate's fastest.
        if (libZip().zip_set_file_compression(zip, at, ZIP_CM_DEFLATE, 1) != 0 ||
            libZip().zip_file_set_dostime(zip, at, kStableDosTime, kStableDosDate, 0) != 0) {
            const QString detail = QString::fromUtf8(libZip().zip_strerror(zip));
            libZip().zip_discard(zip);
            libZip().zip_source_free(target);
            return fail(entry.path, detail);
        }
    }
    // The members are compressed and written here. A failed close leaves the archive open, hence
    // the discard; after a successful one zip must not be used again.
    if (libZip().zip_close(zip) != 0) {
        const QString detail = QString::fromUtf8(libZip().zip_strerror(zip));
        libZip().zip_discard(zip);
        libZip().zip_source_free(target);
        return fail({}, detail);
    }
    QByteArray bytes;
    zip_stat_t stat;
    libZip().zip_stat_init(&stat);
    if (libZip().zip_source_stat(target, &stat) != 0 || libZip().zip_source_open(target) != 0) {
        libZip().zip_source_free(target);
        return fail({}, QStringLiteral("the written archive could not be read back"));
    }
    // Sized first, so that the read below has room for the whole archive.
    bytes.resize(static_cast<qsizetype>(stat.size));
    const zip_int64_t got = libZip().zip_source_read(target, bytes.data(), stat.size);
    libZip().zip_source_close(target);
    libZip().zip_source_free(target);
    // A read error (-1) and a short read both differ from the expected size and end up here.
    if (got != static_cast<zip_int64_t>(stat.size)) return fail({}, QStringLiteral("the written archive was cut short"));
    libZip().zip_error_fini(&error);
    return Success(std::move(bytes));
}

}  // namespace sk
