#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"
#include "domain/entities/saved_record.h"
#include "ui/fields/field_display_mode.h"

#include <optional>

namespace sk {

// Whether a field of the type can offer "Re-use last saved value": text, number, rating, slider,
// dropdown and classes dropdown.
bool supportsReuseAction(FormFieldType type);

// How a field shows the re-use button.
enum class FieldReuse {
    none,      // no button
    disabled,  // the button shows but does nothing (the builder, a template not yet saved)
    live,      // the button follows the template's newest saved record
};

// The button of a field whose "reuse" is exactly true and whose type supports it (never on a
// classes dropdown linked to the class selector): disabled in `builder`, and in `builderPreview`
// without a template id; live in `builderPreview` and `fill` with one (trimmed, not empty); none
// in `locked`, `readOnly`, and in `fill` without a template id.
FieldReuse fieldReuseFor(const FormField& field, FieldDisplayMode mode, const std::optional<QString>& templateId);

// The value the newest record offers the field: its common value (else the first student's),
// normalised to what the field accepts now; none when that is absent, a blank text or an empty
// list. Older records are never consulted.
std::optional<Json> reusableFieldValue(const FormField& field, const SavedRecord& newest);

// Whether re-use would change anything: the current value, normalised, differs from `reusable`.
bool reuseChangesValue(const FormField& field, const Json& reusable, const std::optional<Json>& current);

// What re-use hands on: a list becomes a new list of the text form of each element; anything
// else is the value itself.
Json cloneReusableValue(const Json& reusable);

}  // namespace sk
