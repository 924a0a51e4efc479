#pragma once

#include "application/archive/zip_archive.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <zip.h>

// What the in-memory and the file-backed ZIP readers share: the member count read from the end
// record before libzip lists the members, the checked opening, the list of file members and the
// inflating of one member within its limits.
namespace sk {

// The bytes of the archive at `offset`, at most `length` of them (fewer at its end, none past it).
using ZipBytesAt = std::function<QByteArray(std::int64_t offset, std::int64_t length)>;

// The number of members the end of central directory record of an archive of `size` bytes
// declares (its ZIP64 form when the plain one says 0xFFFF); none when no record is found, which
// libzip then reports.
std::optional<std::uint64_t> declaredZipMemberCount(std::int64_t size, const ZipBytesAt& bytesAt);

// An opened archive and its file members in the archive's order, each with libzip's index
// (directory entries, whose names end in "/", are left out; names are read as UTF-8). The caller
// owns `zip` and discards it.
struct OpenedZip {
    zip_t* zip = nullptr;
    QStringList paths;
    std::vector<std::int64_t> indexes;
};

// Opens `source` with libzip's consistency checks. Those also refuse two members of one name; such
// an archive is opened again without them, so that the later member can replace the earlier one
// (every member read is still checked against its CRC-32 and its declared size). `tooManyEntries`
// when `declaredMembers` or the members libzip lists pass `maxEntries`; the source is freed here on
// every failure.
Result<OpenedZip, ZipError> openZipChecked(zip_source_t* source, std::optional<std::uint64_t> declaredMembers,
                                           std::int64_t maxEntries);

// Member `index` of `zip` inflated as its reader asks, 64 KiB at a time, so that the reader may
// stop between two reads (to give the event loop a turn, say). `tooLarge` when the member
// declares, or grows to, more than `allowed` bytes, holding nothing past it; `damaged` when it
// inflates past the size it declares or its CRC-32, checked once it is complete, is wrong. The
// archive stays open while this lives; a move-only value.
class ZipMemberInflation {
public:
    [[nodiscard]] static Result<ZipMemberInflation, ZipError> open(zip_t* zip, std::int64_t index, const QString& path,
                                                                   std::int64_t allowed);
    ZipMemberInflation(ZipMemberInflation&& other) noexcept;
    ZipMemberInflation& operator=(ZipMemberInflation&& other) noexcept;
    ~ZipMemberInflation();

    // The next bytes, kept until the next call; none once the member is complete and its CRC-32
    // matched. After a failure, the same failure again: nothing more is read.
    [[nodiscard]] Result<QByteArrayView, ZipError> next();
    // The bytes inflated so far.
    std::int64_t inflated() const { return inflated_; }

private:
    ZipMemberInflation(zip_t* zip, zip_file_t* file, QString path, bool declared, std::int64_t expected,
                       std::int64_t allowed);
    // Closes the member; with a failure, keeps it for the calls after.
    Result<QByteArrayView, ZipError> close(std::optional<ZipError> failure = std::nullopt);

    zip_t* zip_ = nullptr;
    zip_file_t* file_ = nullptr;
    QString path_;
    bool declared_ = false;
    std::int64_t expected_ = 0;
    std::int64_t allowed_ = 0;
    std::int64_t inflated_ = 0;
    QByteArray buffer_;
    std::optional<ZipError> failure_;
};

// Inflates member `index` of `zip` (as ZipMemberInflation does) in pieces of 64 KiB handed to
// `consume` (false from it stops the read with `failed`), with the same refusals. The bytes
// inflated.
using ZipPieceConsumer = std::function<bool(const char* data, std::int64_t size)>;
Result<std::int64_t, ZipError> inflateZipMember(zip_t* zip, std::int64_t index, const QString& path,
                                                std::int64_t allowed, const ZipPieceConsumer& consume);

// The same member as bytes, room made for what it declares (within `allowed`) before it
// inflates, so that it never grows by doubling: a member holds its own size and no more. A
// deflated member of at most 64 MiB stored is read as stored and inflated whole by libdeflate
// (faster than zlib's inflate in pieces), with the same refusals.
Result<QByteArray, ZipError> readZipMember(zip_t* zip, std::int64_t index, const QString& path, std::int64_t allowed);

// What the archive or one member's data is, by libzip's error code.
ZipError::Kind zipErrorKind(int code, bool wholeArchive);

}  // namespace sk
