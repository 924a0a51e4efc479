#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field_type.h"

namespace sk {

// The settings a new slot of the type starts with, keys in their written order:
//   attendance     "checkedLabel" "Yes", "uncheckedLabel" "No", "defaultValue" false
//   dropdown       "choices" ["Option 1", "Option 2"], "defaultValue" null
//   starChoices    "options" (the three default options), "defaultValue" null,
//                  "emptyOutlineColorValue" null
//   numeric        "allowDecimal" true, "prefix" "", "suffix" "", "defaultValue" null
//   slider         "min" 1.0, "max" 5.0, "divisions" 4, "defaultValue" null
//   text           "defaultValue" null
//   multiCheckbox  "choices" ["Option 1", "Option 2"], "defaultValue" []
Json classSelectorDefaultSettingsFor(ClassSelectorFieldType type);

// The given settings laid over the type's defaults (keys of other types and unknown keys travel
// along) and cleaned for the type: attendance labels trimmed (both blank gives "Yes" and "No"),
// choices without carriage returns, empties or repeats, star-choice options normalised,
// slider ranges ordered, text limits and flags dropped when they say nothing, and
// "defaultValue" normalised against the result. Never fails; a value of an unexpected kind
// reads as absent. The transit tables clean their star-choice documents with this too.
Json normalizeClassSelectorSettings(ClassSelectorFieldType type, const Json& settings);

// How many images one note may carry: a number truncated, a text read as an integer, 1 when
// nothing reads; always within 1..4.
int normalizeClassSelectorNoteImageCount(const Json& value);

}  // namespace sk
