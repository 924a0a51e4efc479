#pragma once

#include "data/models/form_field_model.h"
#include "domain/entities/form_field.h"

#include <memory>

namespace sk {

struct FormFieldEntityMapper {
    // A new record of the field. The record keeps the effective requiredness by name, with the
    // legacy flag set exactly for `required`; empty options are stored as null. Throws
    // JsonEncodingError when the options, the default value or the conditional value have no
    // faithful JSON text, so that the write fails instead of dropping them.
    static std::shared_ptr<FormFieldModel> toModel(const FormField& field);
};

struct FormFieldModelMapper {
    // The field of a record. Never throws for damaged JSON: a default or conditional value that
    // is not JSON reads as null, options that are not a JSON object as an empty map. Fields of
    // the retired section header code lose their options. A requiredness name that is absent or
    // unknown resolves from the legacy flag and the type; the entity keeps the resolved state
    // with its legacy flag false.
    static FormField toEntity(const FormFieldModel& model);
};

}  // namespace sk
