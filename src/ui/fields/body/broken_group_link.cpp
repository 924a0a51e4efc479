/*
 * Looks a dropdown's group id up in the delivered list, and answers false while the question
 * cannot be settled.
 */
#include "ui/fields/body/broken_group_link.h"

#include "domain/schema/choice_sources.h"

#include <algorithm>

namespace sk {

bool hasBrokenGroupLink(const FormField& field, const AsyncValue<std::vector<Group>>& groups) {
    if (!isGroupBackedDropdown(field) || !groups.hasData()) return false;
    const std::optional<QString> id = groupSourceIdForField(field);
    if (!id) return false;
    const std::vector<Group>& list = groups.data();
    // An empty delivered list counts as broken too, as none_of is true for it.
    return std::none_of(list.begin(), list.end(),
                        [&](const Group& group) { return group.id == *id && !group.deletedAt; });
}

}  // namespace sk
