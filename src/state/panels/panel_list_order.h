#pragma once

#include "state/settings/page_view_settings.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sk {

// The classes and groups panels show this many items of their lists.
inline constexpr std::size_t kPanelListItemLimit = 5;

// A panel's list in the order of its full screen: by the teacher's own order when the list has
// one (ids named there first, in that order, the rest after them as sorted), else by the sort
// option (names ignoring case; dates by `createdAt`). Equal items keep their incoming order.
template <class T>
std::vector<T> orderPanelList(std::vector<T> items, const QStringList& customOrder, PageSortOption sort) {
    const auto byName = [](const T& a, const T& b) { return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0; };
    switch (sort) {
        case PageSortOption::nameAsc:
            std::stable_sort(items.begin(), items.end(), byName);
            break;
        case PageSortOption::nameDesc:
            std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return byName(b, a); });
            break;
        case PageSortOption::dateDesc:
            std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.createdAt > b.createdAt; });
            break;
        case PageSortOption::dateAsc:
            std::stable_sort(items.begin(), items.end(), [](const T& a, const T& b) { return a.createdAt < b.createdAt; });
            break;
    }
    if (customOrder.isEmpty()) return items;
    const auto rank = [&](const T& item) {
        const qsizetype at = customOrder.indexOf(item.id);
        return at < 0 ? customOrder.size() : at;
    };
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return rank(a) < rank(b); });
    return items;
}

// Pinned items first, then the others that are active, then the inactive ones, each group in
// its incoming order. `isInactive` may be null: then only the pinned items move.
template <class T, class Pinned, class Inactive>
std::vector<T> applySecondaryMetadataOrder(const std::vector<T>& items, Pinned isPinned, Inactive isInactive) {
    std::vector<T> ordered;
    ordered.reserve(items.size());
    const auto inactive = [&](const T& item) {
        if constexpr (std::is_same_v<Inactive, std::nullptr_t>) {
            return false;
        } else {
            return isInactive(item);
        }
    };
    for (const T& item : items)
        if (isPinned(item)) ordered.push_back(item);
    for (const T& item : items)
        if (!isPinned(item) && !inactive(item)) ordered.push_back(item);
    for (const T& item : items)
        if (!isPinned(item) && inactive(item)) ordered.push_back(item);
    return ordered;
}

// The first `limit` items (all of them when there are fewer).
template <class T>
std::vector<T> firstPanelItems(std::vector<T> items, std::size_t limit = kPanelListItemLimit) {
    if (items.size() > limit) items.resize(limit);
    return items;
}

// The export button of a panel needs two or more items in its live list.
inline bool panelExportEnabled(std::size_t liveItemCount) { return liveItemCount >= 2; }

}  // namespace sk
