#pragma once

#include "state/settings/list_order.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <concepts>
#include <optional>
#include <vector>

namespace sk {

// What a modular list knows of one item besides its id and title.
struct ItemMetadata {
    bool isPinned = false;
    bool isInactive = false;  // a class or group that is not active
    bool isDeleted = false;   // the entity has a deletion time
    QString subtitle;         // shown under a row's title; empty: none
    QString icon;             // a Material icon name, the row's leading mark without an avatar; empty: none

    // Pinned, inactive and deleted items keep their band and are never moved by hand.
    bool isFixed() const { return isPinned || isInactive || isDeleted; }
    bool operator==(const ItemMetadata&) const = default;
};

// The bands of a modular list, in the order they are shown.
enum class ListBand { pinned, normal, inactive, deleted };

// Deleted wins over every other flag, then pinned, then inactive.
ListBand listBandOf(const ItemMetadata& metadata);

// Anything with an id and metadata can be ordered by the rules below.
template <class Item>
concept ListedItem = requires(const Item& item) {
    { item.id } -> std::convertible_to<QString>;
    { item.metadata } -> std::convertible_to<ItemMetadata>;
};

template <ListedItem Item>
QStringList idsOf(const std::vector<Item>& items) {
    QStringList ids;
    ids.reserve(qsizetype(items.size()));
    for (const Item& item : items) ids.push_back(item.id);
    return ids;
}

// Pinned, then normal, then inactive, then deleted items; each band keeps the given order.
template <ListedItem Item>
std::vector<Item> orderInBands(std::vector<Item> items) {
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return listBandOf(a.metadata) < listBandOf(b.metadata);
    });
    return items;
}

// What a list shows: outside edit mode the items in bands; in edit mode the items laid out in the
// draft order first (ids the draft names without an item are skipped, items it does not name
// follow in their given order), then put in bands, so fixed items keep their bands wherever the
// draft placed them.
template <ListedItem Item>
std::vector<Item> displayedListItems(const std::vector<Item>& items, bool editing, const QStringList& draftOrder) {
    if (!editing) return orderInBands(items);
    return orderInBands(applyCanonicalOrder(items, draftOrder, [](const Item& item) { return item.id; }));
}

// Where a row dropped at `target` lands: between the first and the last movable row, or within
// the list when every row is fixed.
template <ListedItem Item>
int clampEditReorderIndex(const std::vector<Item>& displayed, int target) {
    int first = -1;
    int last = -1;
    for (int position = 0; position < int(displayed.size()); ++position) {
        if (displayed[std::size_t(position)].metadata.isFixed()) continue;
        if (first < 0) first = position;
        last = position;
    }
    if (first < 0) return std::clamp(target, 0, std::max(0, int(displayed.size()) - 1));
    return std::clamp(target, first, last);
}

// The draft with the displayed ids in their new order: each slot of the draft that holds a
// displayed id takes the next id of the new order, the others (ids a search hides) keep their
// slot, and ids of the new order left over go at the end.
QStringList mergeVisibleOrderIntoDraft(const QStringList& draftOrder, const QStringList& newDisplayedIds,
                                       const QStringList& displayedIds);

// The draft order after the teacher moved the row at `from` to `to`, both positions in the
// displayed order and `to` counting the moved row's own slot (dropping it just below the next row
// is `from + 2`). None when nothing moves: equal positions, a fixed row, or a target that clamps
// back to where the row is. An empty draft starts from the displayed ids.
template <ListedItem Item>
std::optional<QStringList> reorderedDraft(const std::vector<Item>& displayed, const QStringList& draftOrder, int from,
                                          int to) {
    if (from < 0 || from >= int(displayed.size())) return std::nullopt;
    if (to > from) --to;
    if (to == from || displayed[std::size_t(from)].metadata.isFixed()) return std::nullopt;
    to = clampEditReorderIndex(displayed, to);
    if (to == from) return std::nullopt;
    const QStringList displayedIds = idsOf(displayed);
    QStringList moved = displayedIds;
    moved.move(from, to);
    return mergeVisibleOrderIntoDraft(draftOrder.isEmpty() ? displayedIds : draftOrder, moved, displayedIds);
}

// The ids removed in edit mode in the order they are handed on: those in the draft order in its
// order, then the others by id (a set has no order of its own).
QStringList orderedRemovedIds(const QStringList& draftOrder, const QSet<QString>& removed);

}  // namespace sk
