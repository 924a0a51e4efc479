#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace sk {

// The lists whose items the teacher can put in an order of her own, by list key.
inline const QString kFormsLibraryListKey = QStringLiteral("forms_library");
inline const QString kClassesListKey = QStringLiteral("classes_list");
inline const QString kGroupsListKey = QStringLiteral("groups_list");
inline const QString kRecordsSavedListKey = QStringLiteral("records_saved");
inline const QString kRecordsImportedListKey = QStringLiteral("records_imported");

// Every list's custom order: the item ids in the teacher's order, by list key. Two states are
// equal when they hold the same keys with the same ids in the same order.
struct ListOrderState {
    std::map<QString, QStringList> orders;

    // The list's ids; empty when it has no custom order.
    QStringList getOrder(const QString& listKey) const {
        const auto found = orders.find(listKey);
        return found == orders.end() ? QStringList() : found->second;
    }

    bool operator==(const ListOrderState&) const = default;
};

// The items laid out in the custom order: first the items the order names, in its order (ids
// without an item are skipped, and an id the order repeats places its item once), then every
// item the order does not name, in its given order. An empty order gives the items as they are.
// Of two items with an id the order names, only the later one is placed.
template <class Item, class IdOf>
std::vector<Item> applyCanonicalOrder(const std::vector<Item>& items, const QStringList& canonicalOrder, IdOf idOf) {
    if (canonicalOrder.isEmpty()) return items;
    QHash<QString, const Item*> byId;
    for (const Item& item : items) byId[idOf(item)] = &item;
    std::vector<Item> ordered;
    ordered.reserve(items.size());
    QSet<QString> placed;
    for (const QString& id : canonicalOrder) {
        const Item* item = byId.value(id);
        if (item == nullptr || placed.contains(id)) continue;
        ordered.push_back(*item);
        placed.insert(id);
    }
    for (const Item& item : items)
        if (!placed.contains(idOf(item))) ordered.push_back(item);
    return ordered;
}

}  // namespace sk
