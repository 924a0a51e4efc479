#pragma once

#include "ui/fields/field_input.h"
#include "ui/fields/field_input_environment.h"

namespace sk {

// The key of a legacy input: "legacy-" + field id + "-" + type name + "-" + mode name.
QString legacyFieldInputKey(const FieldInputArgs& args);

// The input of a field the package-backed inputs do not show: every field in `readOnly`, the
// dropdowns, ratings, sliders and the tag-style groups. Attachment fields show an empty view of
// zero size; layout and statistics fields the text "Invalid value"; class selectors and fields
// lists a labelled placeholder. `environment` must outlive the input.
FieldInput* buildLegacyFieldInput(FieldInputArgs args, const FieldInputEnvironment& environment,
                                  QWidget* parent = nullptr);

}  // namespace sk
