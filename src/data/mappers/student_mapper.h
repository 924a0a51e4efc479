#pragma once

#include "data/models/student_model.h"
#include "domain/entities/class_group.h"

#include <memory>

namespace sk {

// Field for field, colours ARGB32 on both sides, with one rule: only an active student is
// pinned, in both directions, so an inactive student never comes back pinned. An avatar hash that
// is not 64 lower-case hex digits reads as none.
struct StudentEntityMapper {
    static std::shared_ptr<StudentModel> toModel(const Student& student);
};

struct StudentModelMapper {
    static Student toEntity(const StudentModel& model);
};

}  // namespace sk
