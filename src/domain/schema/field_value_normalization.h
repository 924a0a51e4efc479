#pragma once

#include "core/time/system_time_zone.h"
#include "domain/common/json.h"
#include "domain/entities/form_field.h"

#include <QTimeZone>

#include <optional>

namespace sk {

// The stored form of a filled field's value, per field type, and the value an untouched field
// starts with. `resolvedChoices` are the live items of a group-backed dropdown's group (null when
// the caller has none; anything but a list counts as no choices). `localZone` is the zone in
// which texts without a zone designator are read.

std::optional<Json> normalizeFieldValueForPersistence(
    const FormField& field, const Json& value, const Json& resolvedChoices = Json(),
    const QTimeZone& localZone = systemTimeZone());

std::optional<Json> configuredInitialValueForField(const FormField& field,
                                                   const Json& resolvedChoices = Json(),
                                                   const QTimeZone& localZone = systemTimeZone());

// What the fill submits for a field the user never touched: the same as its initial value.
inline std::optional<Json> configuredInitialSubmissionValueForField(
    const FormField& field, const Json& resolvedChoices = Json(),
    const QTimeZone& localZone = systemTimeZone()) {
    return configuredInitialValueForField(field, resolvedChoices, localZone);
}

// A dropdown or classes dropdown whose "multiChoice" is true.
bool fieldAllowsMultiChoice(const FormField& field);

// A classes dropdown whose "linkToClassSelector" is true: it shows the class chosen for the fill.
bool isClassesDropdownLinkedToClassSelector(const FormField& field);

// The choices a choice field's value must be among: for a group-backed dropdown the resolved
// choices when given, else its group snapshot when not empty; otherwise its "choices".
QStringList resolvedChoiceValues(const FormField& field, const Json& resolvedChoices = Json());

}  // namespace sk
