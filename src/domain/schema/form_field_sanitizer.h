#pragma once

#include "core/time/system_time_zone.h"
#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/entities/form_field.h"
#include "domain/schema/option_shape_error.h"

#include <QList>
#include <QTimeZone>

namespace sk {

// The form in which a field is stored or frozen into a record. Options arrive from the
// settings editors, the builder, packages, sync and older versions of the store; this rebuilds
// them from the fixed set of keys of the field's type, each value read leniently and coerced
// to its kind, every other key dropped (the schema checks report those). A class selector,
// fields list or statistics field gets the map of its configuration instead.
//
// For every other type the requiredness is also settled (sanitizeRequiredness) and the
// default value normalised as a filled value would be; a toggle or checkbox that was required
// and had no default starts checked. `resolvedChoices` (the live items of a group-backed
// dropdown's group, null when unknown) and `localZone` serve only that normalisation.
//
// Pure. Fails only when the configuration of a fields list or statistics field cannot be
// read; no other stored value makes it fail.
Result<FormField, OptionShapeError> sanitizeFormField(
    const FormField& field, const Json& resolvedChoices = Json(),
    const QTimeZone& localZone = systemTimeZone());

// Every field sanitised in order, without resolved choices; the first failure stops it.
Result<QList<FormField>, OptionShapeError> sanitizeFormFields(
    const QList<FormField>& fields, const QTimeZone& localZone = systemTimeZone());

// `required` or `optional` for types that can be required (by the field's requiredness);
// `notApplicable` for the rest.
FormFieldRequirementState sanitizeRequiredness(const FormField& field);

}  // namespace sk
