#pragma once

#include "application/archive/archive_import_preview.h"
#include "application/archive/archive_package_kind.h"
#include "application/archive/archive_package_types.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sk {

// The sections a full backup offers, from its manifest's "childPackages": each entry read as
// text, lower-cased and taken by its ending (".kapp" profile, ".kfrm" forms, ".kcls" classes,
// ".kgrp" groups, ".krcd" records), anything else skipped, a repeated kind kept where it first
// stood. Without such a list: profile, forms, classes, groups and records.
std::vector<ArchivePackageKind> availableMasterKinds(const ArchiveImportPreview& preview);

// A count's key as a label: "homeImages" "Home Images", "page_view" "Page View".
QString humanizeKey(const QString& key);

// One part per kind that moved anything, in the order forms, classes, groups, records, profile,
// master, joined with " | "; with none, the first error, else "Nothing was imported.".
QString buildImportSummary(const ArchiveImportStats& stats);
// The first three errors, then how many more there were, joined with blanks.
QString buildImportFailureMessage(const QStringList& errors);
// Whether anything was imported, skipped or replaced.
bool hasImportActivity(const ArchiveImportStats& stats);

}  // namespace sk
