#pragma once

#include "data/models/class_group_model.h"
#include "domain/entities/class_group.h"

#include <memory>

namespace sk {

// Field for field; colours are ARGB32 on both sides.
struct ClassGroupEntityMapper {
    static std::shared_ptr<ClassGroupModel> toModel(const ClassGroup& group);
};

struct ClassGroupModelMapper {
    static ClassGroup toEntity(const ClassGroupModel& model);
};

}  // namespace sk
