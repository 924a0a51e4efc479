#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field_type.h"

namespace sk {

// The sanitised options of each family of field types; sanitizeFieldOptions picks one by type.
// Each takes the stored options (any value) and gives a new map with the family's keys only,
// in their fixed order.

Json sanitizeTextInputOptions(const Json& stored);
Json sanitizeNumberOptions(const Json& stored);

// checkboxGroup, radioGroup, dropdown and classesDropdown.
Json sanitizeChoiceOptions(FormFieldType type, const Json& stored);

// date, time and dateTime.
Json sanitizeDateTimeOptions(FormFieldType type, const Json& stored);

// image, file and fileAndImages.
Json sanitizeAttachmentOptions(FormFieldType type, const Json& stored);

// toggle, checkbox, rating and slider.
Json sanitizeSimpleInputOptions(FormFieldType type, const Json& stored);

// sectionHeader, divider and spacer; section and page break keep no options.
Json sanitizeLayoutOptions(FormFieldType type, const Json& stored);

}  // namespace sk
