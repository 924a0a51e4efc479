#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"

namespace sk {

// The form of a field in packages and sync payloads, keys in this order: "id", "type" (the
// type name), "label", "description", "moreInfo" (each only when present), "required" (the
// effective requiredness is `required`), "requiredness" (its name), "defaultValue" (when
// present), "options", "order", "conditionalFieldId" and "conditionalValue" (each when
// present).
Json formFieldToJson(const FormField& field);

// Reads that form leniently: an unknown type name reads as a text input, texts are trimmed
// and an empty text counts as absent, a missing or damaged options map as empty, an order
// that is no number as 0. A requiredness name that is missing or unknown resolves from the
// "required" flag and the type.
FormField formFieldFromJson(const Json& json);

}  // namespace sk
