#pragma once

#include "domain/common/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace sk {

// What a ZIP read may take, checked while members are inflated, so that a small file that
// inflates to gigabytes (or whose headers lie about its sizes) is refused before it fills memory.
struct ZipLimits {
    std::int64_t maxEntryBytes = 256LL * 1024 * 1024;    // one member, inflated
    std::int64_t maxTotalBytes = 1024LL * 1024 * 1024;   // every member read through one archive
    std::int64_t maxEntries = 20000;                     // members listed in the archive

    bool operator==(const ZipLimits&) const = default;
};

// Why a ZIP could not be read or written: the bytes are no ZIP (`notZip`), a member's data is
// damaged (a bad CRC-32, a broken deflate stream, an unknown compression), a limit was reached
// (`tooLarge`, `tooManyEntries`), the asked member is not there (`missingEntry`), or libzip failed
// otherwise (`failed`). `entry` names the member when one is concerned; `detail` is libzip's own
// text, for the log.
struct ZipError {
    enum class Kind { notZip, damaged, tooLarge, tooManyEntries, missingEntry, failed };
    Kind kind = Kind::failed;
    QString entry;
    QString detail;

    bool operator==(const ZipError&) const = default;
};

// "ZipError.tooLarge(sections/forms.json)" and the like, with the detail after a colon.
QString toText(const ZipError& error);

// One member as read: its path in the archive and its bytes.
struct ZipEntry {
    QString path;
    QByteArray bytes;

    bool operator==(const ZipEntry&) const = default;
};

// A ZIP archive held in memory, read member by member through libzip. Only file members are
// listed (directory entries, whose names end in "/", are left out); names are read as UTF-8.
// Every member read is counted against the limits: a deflated one is inflated whole by libdeflate
// into room for the size it declares and no more, any other in pieces as it grows; its CRC-32 is
// checked once it is complete. A move-only value; one archive serves one thread.
class ZipArchive {
public:
    // The archive in `bytes`, which it keeps. `notZip` when they are no ZIP, `tooManyEntries` when
    // it lists more members than the limits allow.
    [[nodiscard]] static Result<ZipArchive, ZipError> open(QByteArray bytes, ZipLimits limits = {});

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // The file members' paths, in the archive's order.
    const QStringList& paths() const { return paths_; }
    bool contains(const QString& path) const { return paths_.contains(path); }

    // One member's bytes. A member that would pass `maxEntryBytes`, or bring what this archive
    // has read past `maxTotalBytes`, is refused with `tooLarge` as soon as it grows past the
    // limit, holding no more of it than the limit.
    [[nodiscard]] Result<QByteArray, ZipError> read(const QString& path);
    // Every file member, in the archive's order; the first failure ends it. A later member with
    // the path of an earlier one is listed as well. `tooLarge` before anything is inflated when the
    // members' declared sizes add up past `maxTotalBytes`.
    [[nodiscard]] Result<std::vector<ZipEntry>, ZipError> readAll();

private:
    struct Handle;
    ZipArchive(std::unique_ptr<Handle> handle, ZipLimits limits);
    Result<QByteArray, ZipError> readIndex(std::int64_t index, const QString& path);

    std::unique_ptr<Handle> handle_;
    ZipLimits limits_;
    QStringList paths_;
    std::vector<std::int64_t> indexes_;  // libzip's index of each path
    std::int64_t bytesRead_ = 0;
};

// Writes a ZIP archive in memory: the members in the order they were added, each deflated at the
// fastest level, named in UTF-8, all with one fixed modification time (1 January 2026, 00:00), so
// that the same members always give the same bytes.
class ZipWriter {
public:
    void add(const QString& path, QByteArray bytes);
    // The archive's bytes; `failed` when libzip could not write it.
    [[nodiscard]] Result<QByteArray, ZipError> finish() const;

private:
    std::vector<ZipEntry> entries_;
};

}  // namespace sk
