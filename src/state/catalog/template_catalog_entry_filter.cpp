/*
 * Searches and sorts template catalog entries and arranges them by pack. The filter matches the
 * query against one lower-cased text built per entry, then sorts stably. The split divides entries
 * by pack before running that filter on each half, and the combined list joins the two results, so
 * the sort never mixes packs.
 */
#include "state/catalog/template_catalog_entry_filter.h"

#include "application/templates/form_template_service.h"
#include "domain/common/unicode_text.h"

#include <QStringList>

#include <algorithm>

namespace sk {
namespace {

QString catalogEntrySearchText(const TemplateCatalogEntry& entry) {
    // Joining the parts lets a query run across neighbours: title "Trip" and description "Form"
    // are found by "trip form". A field without a label adds an empty part, which leaves an extra
    // blank in the text.
    QStringList parts{entry.title, entry.description, entry.authorName, entry.category};
    parts += entry.tags;
    for (const TemplateCatalogSourceField& field : entry.fields) parts << field.label.value_or(QString());
    return parts.join(QLatin1Char(' ')).toLower();
}

// Descending options swap the operands, so equal entries compare false both ways, as the sort
// requires.
bool comesFirstBy(PageSortOption sort, const TemplateCatalogEntry& a, const TemplateCatalogEntry& b) {
    switch (sort) {
        case PageSortOption::nameAsc: return a.title < b.title;
        case PageSortOption::nameDesc: return b.title < a.title;
        case PageSortOption::dateDesc: return b.createdAt < a.createdAt;
        case PageSortOption::dateAsc: return a.createdAt < b.createdAt;
    }
    return false;
}

}  // namespace

QList<TemplateCatalogEntry> filterAndSortTemplateCatalogEntries(const QList<TemplateCatalogEntry>& entries,
                                                                const QString& query, PageSortOption sort) {
    // Lower-cased like the entry text, since contains() is case-sensitive by default.
    const QString needle = trimUnicode(query).toLower();
    QList<TemplateCatalogEntry> found;
    if (needle.isEmpty()) found = entries;
    else
        std::copy_if(entries.begin(), entries.end(), std::back_inserter(found),
                     [&needle](const TemplateCatalogEntry& entry) { return catalogEntrySearchText(entry).contains(needle); });
    // Stable, so entries with the same title or creation time keep their given order.
    std::stable_sort(found.begin(), found.end(),
                     [sort](const TemplateCatalogEntry& a, const TemplateCatalogEntry& b) { return comesFirstBy(sort, a, b); });
    return found;
}

TemplateCatalogShopSections splitAndSortTemplateCatalogEntriesByPack(const QList<TemplateCatalogEntry>& entries,
                                                                     const QString& query, PageSortOption sort) {
    QList<TemplateCatalogEntry> basic;
    QList<TemplateCatalogEntry> professional;
    // Every tier other than professional lands in the basic list, so no entry is lost.
    for (const TemplateCatalogEntry& entry : entries)
        (entry.packTier == TemplateCatalogPackTier::professional ? professional : basic) << entry;
    return {filterAndSortTemplateCatalogEntries(basic, query, sort),
            filterAndSortTemplateCatalogEntries(professional, query, sort)};
}

QList<TemplateCatalogEntry> filterAndSortCombinedShopCatalogEntries(const QList<TemplateCatalogEntry>& entries,
                                                                    const QString& query, PageSortOption sort) {
    TemplateCatalogShopSections sections = splitAndSortTemplateCatalogEntriesByPack(entries, query, sort);
    // Basic entries lead whatever the sort: by ascending name, a basic "Zoo" still comes before a
    // professional "Art".
    return sections.basicEntries + sections.professionalEntries;
}

QString templateCatalogEntryCode(const TemplateCatalogEntry& entry) {
    // Only an absent code is replaced by one made from the title; a present but empty code is
    // returned as it is.
    return entry.code ? *entry.code : FormTemplateService::generateFormCode(entry.title);
}

}  // namespace sk
