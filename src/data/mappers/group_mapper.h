#pragma once

#include "data/models/group_model.h"
#include "domain/entities/group.h"

#include <memory>

namespace sk {

// Field for field, colours ARGB32 on both sides, items as their JSON text. Throws
// JsonEncodingError when an item has no faithful JSON text.
struct GroupEntityMapper {
    static std::shared_ptr<GroupModel> toModel(const Group& group);
};

// Damaged items never fail the read: the group comes back with the items that could be read,
// and a line logged under "GroupModelMapper" says what was wrong.
struct GroupModelMapper {
    static Group toEntity(const GroupModel& model);
};

}  // namespace sk
