#pragma once

#include "application/archive/archive_package_kind.h"
#include "domain/common/json.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace sk {

// What an import does with a package item whose id is already on this device: leave the local
// one (counted skipped), overwrite it, or bring the package's in as a copy under new ids.
enum class ArchiveDuplicateMode { skip, replace, duplicate };

// Count name to count, in the order the manifest writes them ("groups": 3).
using ArchiveEntityCounts = std::vector<std::pair<QString, std::int64_t>>;

// A built package, ready to be saved or shared: its kind, its bytes, its default file name, the
// counts its manifest carries and what had to be left out while building, as English sentences
// in the order they arose. A package built through files (a full backup) is the file at
// `filePath`, in the program's temporary folder until it is saved, and has no `bytes`.
struct ArchiveExportResult {
    ArchivePackageKind kind = ArchivePackageKind::groups;
    QByteArray bytes;
    QString fileName;
    ArchiveEntityCounts entityCounts;
    QStringList warnings;
    QString filePath;

    bool operator==(const ArchiveExportResult&) const = default;
};

// A decoded package: its manifest object and every file member of the ZIP with its bytes, in
// the ZIP's order ("manifest.json" and "checksums.json" included); a later member of a path
// replaces an earlier one's bytes where the earlier one stood.
struct ArchiveDecodedPackage {
    Json manifest = Json::object();
    std::vector<std::pair<QString, QByteArray>> files;

    // The bytes of the member at `path`; null when there is none.
    const QByteArray* file(const QString& path) const;

    bool operator==(const ArchiveDecodedPackage&) const = default;
};

// What an import did, per package kind (a kind absent counts 0), with its error and warning
// sentences in the order they arose.
struct ArchiveImportStats {
    std::map<ArchivePackageKind, std::int64_t> imported;
    std::map<ArchivePackageKind, std::int64_t> skipped;
    std::map<ArchivePackageKind, std::int64_t> replaced;
    QStringList errors;
    QStringList warnings;

    // No errors; warnings do not matter.
    bool isSuccess() const { return errors.isEmpty(); }
    // The counts of both added kind by kind; this value's errors and warnings, then the other's.
    ArchiveImportStats merge(const ArchiveImportStats& other) const;

    bool operator==(const ArchiveImportStats&) const = default;
};

// The choices of a review of a received package: whether the profile comes in, and the items
// whose local version stays, whatever the duplicate mode.
struct ArchiveImportConflictOverrides {
    bool applyIncomingProfile = true;
    QSet<QString> keepLocalFormIds;
    QSet<QString> keepLocalClassIds;
    QSet<QString> keepLocalGroupIds;
    QSet<QString> keepLocalRecordIds;

    bool operator==(const ArchiveImportConflictOverrides&) const = default;
};

}  // namespace sk
