#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/class_group.h"
#include "ui/lists/modular_list_item.h"

#include <cstdint>

namespace sk {

// The row of a class on the classes screen: its name, the student count and how long ago it
// changed, the code (or the name) in its avatar in the class display colour, and "/classes/<id>"
// as where a tap leads.
ModularListItem classListItem(const ClassGroup& group, std::int64_t studentCount, const Timestamp& now);

}  // namespace sk
