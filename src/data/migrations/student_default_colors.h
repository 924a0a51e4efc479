#pragma once

#include "borvstore/box/box.h"
#include "data/models/student_model.h"

namespace sk {

// Gives every live student without a default colour the one derived from its class, name and
// position, in one write; the rest of each record, `updatedAt` included, stays as stored.
// Soft-deleted students and colours already set are left alone, so a second pass over an
// unchanged box writes nothing. Answers how many records it wrote; throws StoreFailure when the
// write fails.
int backfillStudentDefaultColors(borv::Box<StudentModel>& box);

}  // namespace sk
