/*
 * Orders and filters catalog entries and gives a pack its JSON word. One three-way comparison
 * holds the sort rule and the less-than form only asks for its sign, so a change to the rule
 * belongs in the comparison alone.
 */
#include "application/catalog/template_catalog_entry.h"

#include <algorithm>

namespace sk {

QString templateCatalogPackTierName(TemplateCatalogPackTier tier) {
    return tier == TemplateCatalogPackTier::professional ? QStringLiteral("professional") : QStringLiteral("basic");
}

QString TemplateCatalogEntry::assetFilename() const { return assetPath.section(QLatin1Char('/'), -1); }

int compareTemplateCatalogEntries(const TemplateCatalogEntry& a, const TemplateCatalogEntry& b) {
    if (a.packTier != b.packTier) return static_cast<int>(a.packTier) - static_cast<int>(b.packTier);
    const auto aTime = a.createdAt.microsecondsSinceEpoch();
    const auto bTime = b.createdAt.microsecondsSinceEpoch();
    // Compared rather than subtracted, because a 64-bit difference of microseconds may not fit the
    // int that is returned.
    if (aTime != bTime) return aTime < bTime ? -1 : 1;
    return a.title.compare(b.title, Qt::CaseSensitive);
}

bool templateCatalogEntryComesFirst(const TemplateCatalogEntry& a, const TemplateCatalogEntry& b) {
    return compareTemplateCatalogEntries(a, b) < 0;
}

QList<TemplateCatalogEntry> TemplateCatalogManifest::entriesFor(TemplateCatalogPackTier tier) const {
    QList<TemplateCatalogEntry> found;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(found),
                 [tier](const TemplateCatalogEntry& entry) { return entry.packTier == tier; });
    return found;
}

}  // namespace sk
