#pragma once

#include "application/archive/zip_archive.h"
#include "domain/common/json.h"
#include "domain/common/result.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace sk {

// What a record package may hold when it is read: 10,000 records with their photos and
// thumbnails stay far below both, and a file that declares or inflates to more is refused as
// damaged, before it fills memory.
inline constexpr ZipLimits kVasoRecZipLimits{
    .maxEntryBytes = 1024LL * 1024 * 1024,
    .maxTotalBytes = 1024LL * 1024 * 1024,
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

    // At least four bytes, and they are 0x50 0x4B 0x03 0x04.
    static bool isZip(const QByteArray& bytes);
};

}  // namespace sk
