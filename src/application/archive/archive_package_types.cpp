/*
 * Finds a member of a decoded package by its exact path, and adds up the results of two imports
 * into a new value that leaves both unchanged.
 */
#include "application/archive/archive_package_types.h"

namespace sk {
namespace {

void addCounts(std::map<ArchivePackageKind, std::int64_t>& into, const std::map<ArchivePackageKind, std::int64_t>& from) {
    // A kind not yet in the target starts at 0, so kinds found on one side only are kept.
    for (const auto& [kind, count] : from) into[kind] += count;
}

}  // namespace

// The pointer is good only while the list of files stays unchanged.
const QByteArray* ArchiveDecodedPackage::file(const QString& path) const {
    for (const auto& [name, bytes] : files)
        if (name == path) return &bytes;
    return nullptr;
}

ArchiveImportStats ArchiveImportStats::merge(const ArchiveImportStats& other) const {
    ArchiveImportStats merged = *this;
    addCounts(merged.imported, other.imported);
    addCounts(merged.skipped, other.skipped);
    addCounts(merged.replaced, other.replaced);
    merged.errors += other.errors;
    merged.warnings += other.warnings;
    return merged;
}

}  // namespace sk
