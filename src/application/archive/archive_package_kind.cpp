/*
 * Keeps the fixed texts of the package kinds in one table and looks them up in both directions.
 * Lookups by kind go through kindTextsOf, and the way back from a manifest value scans the same
 * rows, so writing and reading cannot drift apart.
 */
#include "application/archive/archive_package_kind.h"

#include <array>

namespace sk {
namespace {

// The texts are read as Latin-1, so a character outside it would come out garbled.
struct KindTexts {
    ArchivePackageKind kind;
    const char* manifestValue;
    const char* displayName;
    const char* extension;
    const char* stem;
};

constexpr std::array<KindTexts, 6> kKinds{{
    {ArchivePackageKind::forms, "forms", "Forms Archive", ".kfrm", "forms-export"},
    {ArchivePackageKind::classes, "classes", "Classes Archive", ".kcls", "classes-export"},
    {ArchivePackageKind::groups, "groups", "Groups Archive", ".kgrp", "groups-export"},
    {ArchivePackageKind::records, "records", "Record Archive", ".krcd", "records-export"},
    {ArchivePackageKind::profile, "profile", "Personal Profile Package", ".kapp", "app-profile"},
    {ArchivePackageKind::master, "master", "Full Backup Archive", ".kall", "vaso-scriba-backup"},
}};

const KindTexts& kindTextsOf(ArchivePackageKind kind) {
    for (const KindTexts& texts : kKinds)
        if (texts.kind == kind) return texts;
    // Reached only by a value without a row, which then gets the texts of forms; a new kind
    // therefore needs its own row and a larger array size.
    return kKinds.front();
}

}  // namespace

QString manifestValue(ArchivePackageKind kind) { return QString::fromLatin1(kindTextsOf(kind).manifestValue); }

std::optional<ArchivePackageKind> archivePackageKindFromManifestValue(const QString& value) {
    for (const KindTexts& texts : kKinds)
        if (value == QLatin1String(texts.manifestValue)) return texts.kind;
    return std::nullopt;
}

QString displayName(ArchivePackageKind kind) { return QString::fromLatin1(kindTextsOf(kind).displayName); }

QString fileExtension(ArchivePackageKind kind) { return QString::fromLatin1(kindTextsOf(kind).extension); }

QString defaultFileStem(ArchivePackageKind kind) { return QString::fromLatin1(kindTextsOf(kind).stem); }

// Dropping one character relies on each extension in the table starting with its dot: ".kfrm"
// becomes "kfrm".
QStringList saveExtensions(ArchivePackageKind kind) { return {fileExtension(kind).mid(1)}; }

}  // namespace sk
