#pragma once

#include "core/time/clock.h"
#include "domain/common/json.h"
#include "domain/entities/form_template.h"

namespace sk {

// The JSON object of a template, one key per member in declaration order, from "id" to
// "deletedAt". Optional members are written only when present. Colours are ARGB32 integers,
// images arrays of byte values 0..255, times ISO-8601 in UTC; the note, the fields, the
// revisions and the header and footer settings take their own JSON forms (the settings
// sanitised). A template whose settings are sanitised, as every stored one's are, reads back
// equal.
Json formTemplateToJson(const FormTemplate& formTemplate);

// Reads that object leniently: values of the wrong kind take the member's default, a colour
// outside ARGB32 or an image with a value outside 0..255 is absent, a missing creation time is
// the clock's time and a missing update time the creation time. Throws JsonError where the
// note, settings or revision readers do.
FormTemplate formTemplateFromJson(const Json& json, const Clock& clock);

}  // namespace sk
