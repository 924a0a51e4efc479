#pragma once

#include "application/catalog/template_catalog_entry.h"
#include "application/settings/page_view_settings.h"

#include <QList>
#include <QString>

namespace sk {

// How the template shop lists catalog entries after its search and sort. Pure: new lists, the
// given ones untouched.

// The two packs of a list, each searched and sorted on its own.
struct TemplateCatalogShopSections {
    QList<TemplateCatalogEntry> basicEntries;
    QList<TemplateCatalogEntry> professionalEntries;

    bool operator==(const TemplateCatalogShopSections&) const = default;
};

// The entries whose search text holds the trimmed, lower-cased query (every entry for a blank
// one), sorted by the option: titles by UTF-16 code units (upper case before lower case) or
// creation times, without a second key. The search text is the title, description, author,
// category, each tag and each field's label (empty for none), joined by single blanks and
// lower-cased.
QList<TemplateCatalogEntry> filterAndSortTemplateCatalogEntries(const QList<TemplateCatalogEntry>& entries,
                                                                const QString& query, PageSortOption sort);

// Each entry goes to the section of its pack, in the given order, and each section is searched
// and sorted as above.
TemplateCatalogShopSections splitAndSortTemplateCatalogEntriesByPack(const QList<TemplateCatalogEntry>& entries,
                                                                     const QString& query, PageSortOption sort);

// The split's basic entries followed by its professional entries: the shop's one list.
QList<TemplateCatalogEntry> filterAndSortCombinedShopCatalogEntries(const QList<TemplateCatalogEntry>& entries,
                                                                    const QString& query, PageSortOption sort);

// The entry's badge text: its code, or the code a form of its title would get ("FRM" without a word).
QString templateCatalogEntryCode(const TemplateCatalogEntry& entry);

}  // namespace sk
