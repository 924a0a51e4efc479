#pragma once

#include "application/archive/archive_package_kind.h"

#include <QStringList>

namespace sk {

// The outcome of deleting one data section: `errors` leave the section not (fully) deleted and
// stop the screen's flow; `warnings` say the section is gone but a clean-up after it failed.
// Every text is a complete English sentence the screen shows as it is.
struct DataSectionDeleteResult {
    ArchivePackageKind kind = ArchivePackageKind::master;  // `master` for everything
    QStringList errors;
    QStringList warnings;
    QStringList blockingIssues;  // further blocking problems; the data management service adds none

    bool hasBlockingErrors() const { return !errors.isEmpty(); }
    bool hasWarnings() const { return !warnings.isEmpty(); }

    bool operator==(const DataSectionDeleteResult&) const = default;
};

}  // namespace sk
