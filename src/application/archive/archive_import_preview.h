#pragma once

#include "application/archive/archive_package_kind.h"
#include "application/archive/archive_package_types.h"
#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// What checking a chosen package found, before anything of it is imported: the kind it speaks
// for (the manifest's when it was read, records for a record package, else the kind asked for or
// master), the file name and bytes as given (an import decodes the same bytes again), the counts
// the manifest announces ("records" alone for a record package), the problems that do not block
// the import and those that do, the manifest's export time and the manifest itself (empty when
// it was not read, and for record packages).
struct ArchiveImportPreview {
    ArchivePackageKind expectedKind = ArchivePackageKind::master;
    std::optional<QString> fileName;
    QByteArray bytes;
    ArchiveEntityCounts entityCounts;
    QStringList warnings;
    QStringList errors;
    std::optional<Timestamp> exportedAt;
    Json manifest = Json::object();
    // The file the preview was checked from when it was read through files (a full backup, the
    // records child of one): the import reads it again there, and `bytes` is empty.
    std::optional<QString> filePath;

    // No errors; warnings do not matter.
    bool isValid() const { return errors.isEmpty(); }

    bool operator==(const ArchiveImportPreview&) const = default;
};

}  // namespace sk
