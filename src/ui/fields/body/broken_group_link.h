#pragma once

#include "domain/entities/form_field.h"
#include "domain/entities/group.h"
#include "state/providers/kit/async_value.h"

#include <vector>

namespace sk {

// Whether a dropdown that takes its choices from a group has lost that group: only a
// group-backed dropdown with a group id counts, and only once the groups have been delivered
// (while they load, or after a failure, nothing is known and nothing is broken). `groups` holds
// the shared lists that are not deleted, archived ones included: an archived group still fills
// its dropdown. The link is broken when no group there has the id, or the one there is deleted.
bool hasBrokenGroupLink(const FormField& field, const AsyncValue<std::vector<Group>>& groups);

}  // namespace sk
