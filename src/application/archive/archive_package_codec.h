#pragma once

#include "application/archive/archive_package_types.h"
#include "application/archive/zip_archive.h"
#include "application/archive/zip_file_reader.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace sk {

// What a full backup and the packages inside it may hold when they are read: a backup is refused
// above 10 GiB of estimated data when it is built, so one child, and everything read through one
// backup, stays below half as much again (packages carry their JSON less tightly than the store).
inline constexpr ZipLimits kFullBackupZipLimits{
    .maxEntryBytes = 16LL * 1024 * 1024 * 1024,
    .maxTotalBytes = 16LL * 1024 * 1024 * 1024,
    .maxEntries = 1'000'000,
};

// What a package may hold when it is read: a full backup of years of records stays far below,
// and a file that declares or inflates to more is refused before it fills memory or the disk.
inline constexpr ZipLimits kArchivePackageZipLimits{
    .maxEntryBytes = 1024LL * 1024 * 1024,
    .maxTotalBytes = 4LL * 1024 * 1024 * 1024,
    .maxEntries = 200'000,
};

// Why a package could not be written or read: "Failed to encode archive package", "Archive is
// missing manifest.json", "Archive JSON root must be an object", "Archive is missing " + a path,
// "Checksum mismatch for " + a path, or the ZIP reader's, UTF-8 decoder's or JSON parser's text.
struct ArchiveFormatError {
    QString message;

    bool operator==(const ArchiveFormatError&) const = default;
};

inline QString toText(const ArchiveFormatError& error) { return error.message; }

// The payload of a package (without "manifest.json" and "checksums.json"), path to bytes, in the
// order the builder added them: the order "checksums.json" lists them in.
using ArchivePackageEntries = std::vector<std::pair<QString, QByteArray>>;

// One payload member of a package written to a file: its bytes, or a file on disk read while the
// package is written (when `filePath` is not empty).
struct ArchivePackageMember {
    QString path;
    QByteArray bytes;
    QString filePath;
    QString sha256;  // the file's digest when its writer hashed it already; empty: hashed here
};

// A package opened from a file whose manifest has been read and whose checksums have been
// verified, member by member as they inflated; its members are read again from the file when
// asked for.
struct ArchivePackageFile {
    Json manifest = Json::object();
    ZipFileReader members;
};

// The package container: a ZIP whose first member is "manifest.json", followed by every other
// member in ascending order of its path (UTF-16 code units), "checksums.json" among them with the
// SHA-256 of every payload member; each deflated at level 1, named in UTF-8, dated 1 January 2026
// 00:00. JSON is indented by two spaces, non-ASCII written as UTF-8, without a final line break.
// Stateless and pure apart from the files it is given: any thread.
class ArchivePackageCodec {
public:
    // The package's bytes; a later entry of a path replaces an earlier one.
    [[nodiscard]] static Result<QByteArray, ArchiveFormatError> encode(const ArchivePackageEntries& entries,
                                                                       const Json& manifest);
    // The same package written to `targetPath` (through a temporary file beside it, renamed over
    // it once complete), members from files read in pieces and never held whole: the same
    // members give the same bytes as `encode`.
    [[nodiscard]] static Result<Unit, ArchiveFormatError> encodeToFile(const std::vector<ArchivePackageMember>& members,
                                                                       const Json& manifest, const QString& targetPath);

    // Every file member of the package with its manifest, the checksums verified (members that
    // "checksums.json" does not list are taken unverified). The limits are checked while members
    // inflate; nothing of a failed decode survives.
    [[nodiscard]] static Result<ArchiveDecodedPackage, ArchiveFormatError> decode(
        const QByteArray& bytes, ZipLimits limits = kArchivePackageZipLimits);
    // The same checks over a package file, reading one member at a time.
    [[nodiscard]] static Result<ArchivePackageFile, ArchiveFormatError> openFile(
        const QString& filePath, ZipLimits limits = kArchivePackageZipLimits);

    // JSON text of a package: two-space indent, one member per line, UTF-8, no final line break.
    static QByteArray encodeJson(const Json& value);
    // The object in `bytes` (strict UTF-8, then JSON); "Archive JSON root must be an object" when
    // the root is something else.
    [[nodiscard]] static Result<Json, ArchiveFormatError> decodeJsonObject(const QByteArray& bytes);
};

}  // namespace sk
