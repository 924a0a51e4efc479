#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QList>
#include <QStringList>

namespace sk {

// What is wrong with a field's configuration, as English sentences for the form designer, in
// the order the checks run; empty when the field is sound. Every message reads
// Field "<name>" <problem>, the name being fieldName (field_option_values.h):
// Field "Age" has a negative minimum length. Validation only reports: it never changes the
// field and never fails, whatever the options hold.
//
// `resolvedChoices` is the current item list of the group behind a group-backed dropdown or
// text input when the caller knows it, null when it does not: given and empty, the field is
// reported as linked to a group with no items.

// The option key check (every type but the class selector and the fields list), then the
// checks of the field's type.
QStringList validateFormFieldSchema(const FormField& field, const Json& resolvedChoices = Json());

// validateFormFieldSchema, then the checks that need the template around the field (the
// records compiler of a class selector, the source of a statistics field).
QStringList validateFormFieldTemplateSchema(const FormField& field, const QList<FormField>& templateFields,
                                            const Json& resolvedChoices = Json());

}  // namespace sk
