#pragma once

#include "application/archive/zip_archive.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>

namespace sk {

// The largest record package file the program reads, checked on the whole file before it is decoded.
inline constexpr std::int64_t kRecordPackageFileCap = 268'435'456;

// What a record package may inflate to when it is read: twice the largest file, one member or all
// together. A package's photos and thumbnails hardly deflate, and its JSON is a small part of it, so
// no package the program writes comes near; a member that declares more is refused before it is
// inflated, one that inflates past what it declares as soon as it does, so decoding never holds more
// than this. 10,000 records with a photo and a thumbnail each are 20,001 members.
inline constexpr ZipLimits kVasoRecZipLimits{
    .maxEntryBytes = 2 * kRecordPackageFileCap,
    .maxTotalBytes = 2 * kRecordPackageFileCap,
    .maxEntries = 200'000,
};

// The package document "export.json" and every file member of the ZIP under its path
// ("export.json" itself, "blobs/<sha256>", "thumbnails/<sha256>"); `files` is empty for a package
// in the bare JSON form.
struct VasoRecDecodedPackage {
    Json exportData = Json::object();
    QMap<QString, QByteArray> files;
};

// Why a record package could not be read or written: "Archive is missing export.json", "Root must
// be a JSON object", "Failed to encode VasoRec archive", or the ZIP reader's, UTF-8 decoder's or
// JSON parser's own text.
struct VasoRecFormatError {
    QString message;

    bool operator==(const VasoRecFormatError&) const = default;
};

inline QString toText(const VasoRecFormatError& error) { return error.message; }

// A record package (".krcd") turned into bytes and back. A package starting with the ZIP bytes
// "PK\3\4" is read as a ZIP, every member's CRC-32 checked and the limits above applied; any other
// file (one shorter than four bytes too) is the UTF-8 text of the package document alone. Written
// packages are always ZIPs: "export.json" first, indented by two spaces without a trailing line
// break, then the other members in ascending order of their paths, so every "blobs/" member comes
// before every "thumbnails/" member. Stateless and pure: any thread.
class VasoRecPackageCodec {
public:
    [[nodiscard]] static Result<VasoRecDecodedPackage, VasoRecFormatError> decode(const QByteArray& bytes);
    [[nodiscard]] static Result<QByteArray, VasoRecFormatError> encodeArchive(const Json& exportData,
                                                                              const QMap<QString, QByteArray>& files);

    // The same ZIP written to `targetPath` through the file-backed writer (a temporary file beside
    // it renamed over it once complete), each member, "export.json" among them, read from the
    // file it names while it is written; the same member bytes give the same package as
    // encodeArchive.
    [[nodiscard]] static Result<Unit, VasoRecFormatError> encodeArchiveToFile(const QMap<QString, QString>& memberFiles,
                                                                              const QString& targetPath);

    // The byte length of encodeArchive's package of `exportData` with these members read from
    // the files they name, counted as it is written and kept nowhere: for a caller that needs
    // only the size, without holding the package or its members whole.
    [[nodiscard]] static Result<std::int64_t, VasoRecFormatError> encodedArchiveSize(
        const Json& exportData, const QMap<QString, QString>& memberFiles);

    // At least four bytes, and they are 0x50 0x4B 0x03 0x04.
    static bool isZip(const QByteArray& bytes);
};

}  // namespace sk
