#pragma once

#include "domain/common/json.h"
#include "domain/entities/class_group.h"

namespace sk {

// One key per field, named as the field and in its order; optional fields only when present,
// times as UTC ISO-8601 texts. The readers are lenient: flags are true only for the boolean
// true (`isActive` defaults to true), a missing time reads as the epoch, and an avatar hash
// that is not 64 lower-case hex digits reads as none, so it can never name a path.
Json classGroupToJson(const ClassGroup& group);
ClassGroup classGroupFromJson(const Json& json);
Json studentToJson(const Student& student);
Student studentFromJson(const Json& json);

}  // namespace sk
