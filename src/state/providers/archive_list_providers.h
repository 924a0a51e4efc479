#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/form_template.h"
#include "domain/entities/group.h"
#include "state/providers/kit/stream_provider.h"

#include <vector>

namespace sk {

// The lists of the archive pages and of the screens that show archived items beside live ones,
// followed live from the services, in the services' orders. Soft-deleted items are in none.
// Lines go under "DataProviders".

extern const StreamProvider<std::vector<ClassGroup>> classGroupsIncludingArchivedStreamProvider;
extern const StreamProvider<std::vector<ClassGroup>> archivedClassGroupsStreamProvider;
// Templates pinned first, then by title ignoring case.
extern const StreamProvider<std::vector<FormTemplate>> formTemplatesIncludingArchivedStreamProvider;
extern const StreamProvider<std::vector<FormTemplate>> archivedFormTemplatesStreamProvider;
extern const StreamProvider<std::vector<Group>> groupsIncludingArchivedStreamProvider;
extern const StreamProvider<std::vector<Group>> archivedGroupsStreamProvider;

}  // namespace sk
