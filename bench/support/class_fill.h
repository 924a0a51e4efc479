#pragma once

// What the record benchmarks save: one fill of a 20-field form (text, number, dropdown, rating and
// checkbox fields) for a class of 40 students with every field answered, the same every time; a
// benchmark that needs a smaller class or form asks for it.

#include "application/records/saved_record_composition.h"

namespace sk::bench {

inline constexpr int kClassFillStudents = 40;
inline constexpr int kClassFillFields = 20;

SavedRecordFill classFill(int students = kClassFillStudents, int fields = kClassFillFields);

}  // namespace sk::bench
