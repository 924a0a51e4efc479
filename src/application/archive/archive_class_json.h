#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/class_group.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace sk {

// One class of a classes package with its students, in the package's order.
struct ArchivedClassBundle {
    ClassGroup classGroup;
    std::vector<Student> students;

    bool operator==(const ArchivedClassBundle&) const = default;
};

// The class object of "sections/classes.json": the class's sync payload ("id", "name", "code",
// "notes", "colorValue", "archived", "isActive", "isPinned", "createdAt", "updatedAt",
// "deletedAt"; code, notes, colour and deletion time only when set) followed by "students", each
// student as its own sync payload, in the order given. Teachers keep these files and other devices
// read them: the keys never change.
Json serializeArchivedClass(const ClassGroup& classGroup, const std::vector<Student>& students);

// A class object read back. Any JSON value stands for text ("code": 5 is "5"); numbers are cut
// toward zero, colours kept to their 32 bits; times are ISO-8601 in UTC, and an empty or
// unreadable time counts as absent. "id" and "name" are required. Absent: no code, notes or
// colour, not archived, active, not pinned, created and updated `now`, not deleted, no students.
// Members of another kind read as absent. Each element of "students" must be an object read by
// deserializeArchivedStudent with its position; the first that fails fails the class, with a
// sentence that says why.
Result<ArchivedClassBundle, QString> deserializeArchivedClass(const Json& object, const Timestamp& now);

// A student object read back under the same rules. "id", "classGroupId" and "displayName" are
// required; without "sortOrder" the student takes `position`, without "defaultColorValue" the
// default colour of its own class id, name and that order; absent tags are none, and an avatar
// hash that is not 64 lower-case hex digits counts as none.
Result<Student, QString> deserializeArchivedStudent(const Json& object, std::size_t position, const Timestamp& now);

}  // namespace sk
