#pragma once

#include "application/settings/page_view_settings.h"
#include "core/time/timestamp.h"
#include "state/settings/list_order.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace sk {

// What the list orders read of an item.
template <class Item>
struct PinnedListKeys {
    QString (*id)(const Item&);
    QString (*name)(const Item&);
    Timestamp (*updatedAt)(const Item&);
    bool (*pinned)(const Item&);
};

// The order every library list shares (forms, classes, groups), by its screen and its panel alike:
// pinned items first; among equals by the sort option, names by their UTF-16 code units as stored
// (no case folding, so "Zeta" comes before "alpha") and dates by `updatedAt`; then the teacher's
// own order laid over it (`applyCanonicalOrder`): the ids it names first, in its order, whatever
// their pinning, the others after them as sorted. Items that compare equal keep their incoming
// order. Returns a new list; the input is not changed.
template <class Item>
std::vector<Item> orderPinnedList(const std::vector<Item>& items, const QStringList& storedOrder, PageSortOption sort,
                                  const PinnedListKeys<Item>& keys) {
    std::vector<Item> sorted = items;
    const auto before = [&](const Item& a, const Item& b) {
        if (keys.pinned(a) != keys.pinned(b)) return keys.pinned(a);
        switch (sort) {
            case PageSortOption::nameAsc: return keys.name(a) < keys.name(b);
            case PageSortOption::nameDesc: return keys.name(b) < keys.name(a);
            case PageSortOption::dateDesc: return keys.updatedAt(b) < keys.updatedAt(a);
            case PageSortOption::dateAsc: return keys.updatedAt(a) < keys.updatedAt(b);
        }
        return false;
    };
    std::stable_sort(sorted.begin(), sorted.end(), before);
    return applyCanonicalOrder(sorted, storedOrder, keys.id);
}

}  // namespace sk
