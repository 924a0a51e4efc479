/*
 * Orders and searches class groups, returning copies and leaving the given vector as it is.
 */
#include "state/lists/class_group_order.h"

#include "state/lists/list_search.h"
#include "state/lists/pinned_list_order.h"

namespace sk {

std::vector<ClassGroup> orderClassGroups(const std::vector<ClassGroup>& classes, const QStringList& storedOrder,
                                         PageSortOption sort) {
    // The accessors are bound by position, so their order must follow the fields of
    // PinnedListKeys; they capture nothing, so one constant table serves every call.
    static constexpr PinnedListKeys<ClassGroup> keys{
        [](const ClassGroup& group) { return group.id; },
        [](const ClassGroup& group) { return group.name; },
        [](const ClassGroup& group) { return group.updatedAt; },
        [](const ClassGroup& group) { return group.isPinned; },
    };
    return orderPinnedList(classes, storedOrder, sort, keys);
}

std::vector<ClassGroup> filterClassGroups(const std::vector<ClassGroup>& classes, const QString& query) {
    // An empty text is contained in every name, so this gives what the loop would, without folding
    // any text.
    if (query.isEmpty()) return classes;
    const ListSearch search(query);
    std::vector<ClassGroup> kept;
    for (const ClassGroup& group : classes) {
        if (search.finds(group.name) || search.finds(group.notes) || search.finds(group.code)) kept.push_back(group);
    }
    return kept;
}

}  // namespace sk
