/*
 * Orders and searches groups, returning copies in a new vector; the search also reaches into the
 * items of each group.
 */
#include "state/lists/group_order.h"

#include "domain/common/unicode_text.h"
#include "state/lists/list_search.h"
#include "state/lists/pinned_list_order.h"

#include <algorithm>

namespace sk {

std::vector<Group> orderGroups(const std::vector<Group>& groups, const QStringList& storedOrder, PageSortOption sort) {
    static constexpr PinnedListKeys<Group> keys{
        [](const Group& group) { return group.id; },
        [](const Group& group) { return group.name; },
        [](const Group& group) { return group.updatedAt; },
        [](const Group& group) { return group.isPinned; },
    };
    return orderPinnedList(groups, storedOrder, sort, keys);
}

std::vector<Group> filterGroups(const std::vector<Group>& groups, const QString& query) {
    // Trimming comes before the empty test, so a query of spaces keeps every group, and " math "
    // searches for "math".
    const QString trimmed = trimUnicode(query);
    if (trimmed.isEmpty()) return groups;
    const ListSearch search(trimmed);
    std::vector<Group> kept;
    for (const Group& group : groups) {
        // The tests stop at the first match, so the items are scanned only when the group's own
        // texts miss. A group with several matching items is still added once.
        const bool found = search.finds(group.name) || search.finds(group.code) || search.finds(group.description) ||
                           std::any_of(group.items.cbegin(), group.items.cend(),
                                       [&](const GroupItem& item) { return search.finds(item.value); });
        if (found) kept.push_back(group);
    }
    return kept;
}

}  // namespace sk
