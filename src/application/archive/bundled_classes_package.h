#pragma once

#include "application/archive/archive_package_kind.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// A classes package that ships with the program (the example class), checked before it is
// imported: its bytes, the kind its manifest names and the sentences that kept it from being
// read. What importBundledClassesArchive takes of a package's check.
struct BundledClassesPackage {
    QByteArray bytes;
    std::optional<ArchivePackageKind> kind;
    QStringList errors;

    bool operator==(const BundledClassesPackage&) const = default;
};

// The least check that keeps a bundled package safe to import: it must decode as a package (ZIP,
// manifest and checksums, under the package limits) and name the classes kind. A package that
// does not decode carries "<file name>: " + the reason; one of another kind carries its kind and
// no error, which the import refuses. Pure: any thread.
BundledClassesPackage checkBundledClassesPackage(const QByteArray& bytes, const QString& fileName);

}  // namespace sk
