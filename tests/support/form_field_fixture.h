#pragma once

#include "domain/entities/form_field.h"

namespace sk::test {

// A field of the given type with the options of a JSON text, for tests of the form schema.
inline FormField fieldWithOptions(FormFieldType type, const char* optionsJson) {
    FormField field;
    field.id = QStringLiteral("f");
    field.type = type;
    field.options = Json::parse(optionsJson);
    return field;
}

}  // namespace sk::test
