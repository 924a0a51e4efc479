#pragma once

#include "domain/common/json.h"
#include "domain/common/ordered_map.h"
#include "domain/entities/student_field_input_state.h"

#include <QString>

namespace sk {

// The value of a fields-list field, kept among a record's common values: each row's answer
// (in the answer form of the slot type), note and input state, by row id.
struct FieldsListValuePayload {
    Json valuesByItemId = Json::object();  // row id -> answer; a stored null stays
    OrderedMap<QString> notesByItemId;
    FieldInputStates inputStatesByItemId;

    // {"version": 1, "valuesByItemId", "notesByItemId", "inputStatesByItemId"}.
    Json toMap() const;
};

// Lenient: anything but a map is the empty payload; parts of the wrong shape read as empty;
// "version" is not read.
FieldsListValuePayload extractFieldsListValuePayload(const Json& value);

}  // namespace sk
