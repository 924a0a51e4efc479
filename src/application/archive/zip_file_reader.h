#pragma once

#include "application/archive/zip_archive.h"
#include "application/archive/zip_reading.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace sk {

// A ZIP archive read from a file on disk, member by member, so that a package of gigabytes is
// never held whole: only the member asked for is inflated, in pieces of 64 KiB. Only file
// members are listed (directory entries, whose names end in "/", are left out); names are read
// as UTF-8. Every member read is counted against the limits while it inflates (what the archive
// has read in all, `maxTotalBytes`, included) and its CRC-32 is checked once it is complete. The
// file must stay unchanged while the reader is open. A move-only value; one reader serves one
// thread.
class ZipFileReader {
public:
    // The archive in the file at `filePath`. `notZip` when the file is no ZIP (an empty file
    // too), `failed` when it cannot be opened, `tooManyEntries` when it lists more members than
    // the limits allow.
    [[nodiscard]] static Result<ZipFileReader, ZipError> open(const QString& filePath, ZipLimits limits = {});

    ZipFileReader(ZipFileReader&&) noexcept;
    ZipFileReader& operator=(ZipFileReader&&) noexcept;
    ~ZipFileReader();

    // The file members' paths, in the archive's order; a path may be listed twice.
    const QStringList& paths() const { return paths_; }
    bool contains(const QString& path) const { return paths_.contains(path); }

    // The last member of that path, as bytes. `missingEntry` when there is none; `tooLarge` as
    // soon as it grows past `maxEntryBytes` or brings this reader past `maxTotalBytes`, holding no
    // more of it than the limit; `damaged` for a bad CRC-32 or a broken deflate stream.
    [[nodiscard]] Result<QByteArray, ZipError> read(const QString& path);
    // The same member written into `sink` (open for writing) piece by piece, with the same limits
    // and errors; `failed` when the sink refuses a piece. What the sink got before a failure
    // stays there: the caller discards it. The bytes written.
    [[nodiscard]] Result<std::int64_t, ZipError> readTo(const QString& path, QIODevice& sink);
    // The same member handed to `consume` piece by piece (false from it stops the read with
    // `failed`); for a caller that hashes or parses as the member inflates.
    using PieceConsumer = std::function<bool(const char* data, std::int64_t size)>;
    [[nodiscard]] Result<std::int64_t, ZipError> readPieces(const QString& path, const PieceConsumer& consume);

    // The same member read as the caller asks, 64 KiB at a time, so that it may stop between two
    // reads (a coroutine giving the event loop a turn); the same limits and errors, the CRC-32
    // checked when `next` finds the end. It must not outlive its reader, which counts what it read
    // once it is complete.
    class MemberReading {
    public:
        // The next bytes, kept until the next call; none once the member is complete.
        [[nodiscard]] Result<QByteArrayView, ZipError> next();

    private:
        friend class ZipFileReader;
        MemberReading(ZipMemberInflation inflation, std::int64_t& bytesRead);

        ZipMemberInflation inflation_;
        std::int64_t* bytesRead_;
    };
    [[nodiscard]] Result<MemberReading, ZipError> openMember(const QString& path);

private:
    struct Handle;
    ZipFileReader(std::unique_ptr<Handle> handle, ZipLimits limits);

    std::unique_ptr<Handle> handle_;
    ZipLimits limits_;
    QStringList paths_;
    std::vector<std::int64_t> indexes_;  // libzip's index of each path
};

}  // namespace sk
