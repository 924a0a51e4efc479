#pragma once

#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/form_field.h"
#include "state/fill/inline_fill_state.h"

#include <QList>

#include <functional>

namespace sk {

// The values a fill starts with. Pure functions of the session's state.

// What a field holds before anything was entered: its configured initial value, else false for a
// checkbox or toggle, else none (null). Both what a student row shows for an untouched field and
// what it is pre-filled with.
Json startingValueForField(const FormField& field);

// Whether a default counts as a filled value worth pre-filling: for the current class selector's
// runtime field "field", by the slot type's rule; a checkbox or toggle when it is a boolean; a
// checkbox group when it is a non-empty list; a text input when it is a non-empty text; any other
// field when it is not null.
bool hasMeaningfulDefaultValueForField(const InlineFillState& state, const FormField& field,
                                       const Json& value);

// The common values of a fresh fill: each common data field's configured initial value (without
// resolved choices) that is not none, by field id. Empty when no field has one.
Json initialCommonValues(const InlineFillState& state);

struct StudentDefaults {
    Json studentValues;    // the per-student map with the defaults added
    bool changed = false;  // something was added
};

// `studentValues` (student id -> key -> value) where every given student has, for each per-student
// field without a key yet, the field's starting value when that counts as meaningful. Keys already
// present, a null included, stay as they are.
StudentDefaults withStudentDefaults(const InlineFillState& state, const QList<Student>& students,
                                    const Json& studentValues);
// The same, given what `state.classSelectorConfig()` gives, the students asked for only when some
// field has a default to add.
StudentDefaults withStudentDefaults(const InlineFillState& state,
                                    const std::optional<ClassSelectorFieldConfig>& classSelectorConfig,
                                    const std::function<QList<Student>()>& students, const Json& studentValues);

}  // namespace sk
