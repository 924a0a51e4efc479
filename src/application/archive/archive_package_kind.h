#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The six kinds of package the program writes and reads. Their manifest values, extensions and
// default file names are written into files teachers keep: they never change.
enum class ArchivePackageKind { forms, classes, groups, records, profile, master };

// "forms", "classes", "groups", "records", "profile", "master": the value of "packageKind".
QString manifestValue(ArchivePackageKind kind);
// The kind of exactly one of those six values (letter case counts); none for anything else.
std::optional<ArchivePackageKind> archivePackageKindFromManifestValue(const QString& value);
// "Forms Archive", "Classes Archive", "Groups Archive", "Record Archive", "Personal Profile
// Package", "Full Backup Archive".
QString displayName(ArchivePackageKind kind);
// ".kfrm", ".kcls", ".kgrp", ".krcd", ".kapp", ".kall".
QString fileExtension(ArchivePackageKind kind);
// "forms-export", "classes-export", "groups-export", "records-export", "app-profile",
// "vaso-scriba-backup".
QString defaultFileStem(ArchivePackageKind kind);
// The extension without its dot, alone in a list: the filter of the save and open dialogs.
QStringList saveExtensions(ArchivePackageKind kind);

}  // namespace sk
