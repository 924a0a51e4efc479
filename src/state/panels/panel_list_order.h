#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

namespace sk {

// The classes and groups panels show this many items of their lists.
inline constexpr std::size_t kPanelListItemLimit = 5;

// What a panel does to its list's own order (`orderClassGroups`, `orderGroups`,
// `orderCombinedFormItems`, the same its full screen shows): pinned items first, then the others
// that are active, then the inactive ones, each group in its incoming order. `isInactive` may be
// null: then only the pinned items move.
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
