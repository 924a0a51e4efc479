#pragma once

#include "domain/entities/form_field_type.h"

#include <QString>

#include <array>
#include <span>

namespace sk {

// The six groups the field type selector offers its types in, in this order. Every one of the
// 24 types is in exactly one.
enum class FieldTypeCategory { input, selection, dateTime, media, data, layout };

extern const std::array<FieldTypeCategory, 6> kFieldTypeCategories;

// The category's types in the order their chips are shown.
std::span<const FormFieldType> fieldTypesOf(FieldTypeCategory category);

// The category's title in the active language ("Date & Time" / "Tarikh & Masa").
QString fieldTypeCategoryTitle(FieldTypeCategory category);

// The name of a type on its chip in the active language ("Radio Group" / "Butang Radio"); unlike
// a field's display name it follows the language.
QString fieldTypeChipName(FormFieldType type);

}  // namespace sk
