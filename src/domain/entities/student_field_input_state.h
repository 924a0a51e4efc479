#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"
#include "domain/common/ordered_map.h"

#include <optional>
#include <string>

namespace sk {

// Whether the teacher has touched one student's value of one field, and when it last changed.
// Saved records, drafts and fields-list values carry maps of these.
struct StudentFieldInputState {
    // Set when a value is entered, or taken over, for the student by hand.
    bool touched = false;
    std::optional<Timestamp> lastChangedAt;  // UTC

    // {"touched": bool, "lastChangedAt": ISO-8601 UTC text, only when set}.
    Json toMap() const;
    // Lenient: touched only for the boolean true (the text "true" and the number 1 give
    // false); a time that is blank or does not parse is left unset; times are taken to UTC.
    static StudentFieldInputState fromMap(const Json& map);

    bool operator==(const StudentFieldInputState&) const = default;
};

// The states of one student (or of the rows of one fields list), by field id.
using FieldInputStates = OrderedMap<StudentFieldInputState>;
// The states of a whole fill, by student id.
using StudentInputStates = OrderedMap<FieldInputStates>;

// One level of the map: field id -> state. Anything but a JSON map gives an empty map; entries
// whose value is not a map are skipped.
Json encodeFieldInputStates(const FieldInputStates& states);
FieldInputStates decodeFieldInputStates(const Json& value);

// Both levels: student id -> field id -> state, in the stored order. Students left without
// any readable state are dropped.
Json encodeStudentInputStates(const StudentInputStates& states);
// The compact JSON text of encodeStudentInputStates, written without building the JSON: a fill
// writes all its states with every draft.
std::string encodeStudentInputStatesText(const StudentInputStates& states);
StudentInputStates decodeStudentInputStates(const Json& value);

}  // namespace sk
