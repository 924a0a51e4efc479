/*
 * Brings stored form fields into the shape the rest of the program expects. Class selectors,
 * fields lists and statistics carry a configuration of their own, so only their options are
 * rewritten. All other fields go through three steps in order: options, requiredness, then the
 * default value, which is normalised against the cleaned options. Errors are returned as results,
 * and a list of fields stops at the first one.
 */
#include "domain/schema/form_field_sanitizer.h"

#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/class_selector/legacy_slots.h"
#include "domain/schema/field_value_normalization.h"
#include "domain/schema/fields_list/fields_list_config.h"
#include "domain/schema/option_sanitizing/option_families.h"
#include "domain/schema/option_sanitizing/statistics_options.h"

namespace sk {
namespace {

using FieldResult = Result<FormField, OptionShapeError>;

// These sanitizers return plain options and so have no way to report a shape error. A type without
// a case of its own, including one added later, is handled as a layout type.
Json sanitizeFieldOptions(FormFieldType type, const Json& stored) {
    switch (type) {
        case FormFieldType::textInput:
            return sanitizeTextInputOptions(stored);
        case FormFieldType::number:
            return sanitizeNumberOptions(stored);
        case FormFieldType::checkboxGroup:
        case FormFieldType::radioGroup:
        case FormFieldType::dropdown:
        case FormFieldType::classesDropdown:
            return sanitizeChoiceOptions(type, stored);
        case FormFieldType::date:
        case FormFieldType::time:
        case FormFieldType::dateTime:
            return sanitizeDateTimeOptions(type, stored);
        case FormFieldType::image:
        case FormFieldType::file:
        case FormFieldType::fileAndImages:
            return sanitizeAttachmentOptions(type, stored);
        case FormFieldType::toggle:
        case FormFieldType::checkbox:
        case FormFieldType::rating:
        case FormFieldType::slider:
            return sanitizeSimpleInputOptions(type, stored);
        default:
            return sanitizeLayoutOptions(type, stored);
    }
}

// Old class selectors keep their two slots; only the keys a slot knows survive.
Json sanitizeClassSelectorOptions(const Json& stored) {
    // Options already in the v3 form are read and written back, which puts them in the form
    // toMap() writes; the others are rebuilt from their two slots.
    if (isClassSelectorV3Options(stored)) return extractClassSelectorFieldConfig(stored).toMap();
    const auto [slotA, slotB] = extractSlotConfigs(stored);
    return buildSlotOptions(slotA, slotB);
}

// Replaces the options and nothing else, so requiredness and default value stay as given. A
// failure is passed on and no field is returned.
FieldResult withOptions(const FormField& field, const Result<Json, OptionShapeError>& options) {
    if (options.isFailure()) return Failure(options.error());
    FormField sanitized = field;
    sanitized.options = options.value();
    return Success(sanitized);
}

FieldResult sanitizeConfiguredField(const FormField& field) {
    switch (field.type) {
        case FormFieldType::classSelector:
            return withOptions(field, Success(sanitizeClassSelectorOptions(field.options)));
        case FormFieldType::fieldsList:
            // map() applies toMap() only to a configuration that was read successfully; an error
            // goes through to withOptions unchanged.
            return withOptions(field, extractFieldsListFieldConfig(field.options).map([](const auto& config) {
                return config.toMap();
            }));
        // Reached only for statistics, because isConfiguredType lets no other type through to
        // here.
        default:
            return withOptions(field, sanitizeStatisticsOptions(field.options));
    }
}

// Keep this in step with sanitizeConfiguredField: a type added here without a case there would
// have its options read as statistics.
bool isConfiguredType(FormFieldType type) {
    return type == FormFieldType::classSelector || type == FormFieldType::fieldsList ||
           type == FormFieldType::statistics;
}

}  // namespace

// The type is asked first, so a stored required flag on a type that cannot be required is dropped.
FormFieldRequirementState sanitizeRequiredness(const FormField& field) {
    if (!canBeRequired(field.type)) return FormFieldRequirementState::notApplicable;
    return field.required() ? FormFieldRequirementState::required : FormFieldRequirementState::optional;
}

FieldResult sanitizeFormField(const FormField& field, const Json& resolvedChoices,
                              const QTimeZone& localZone) {
    if (isConfiguredType(field.type)) return sanitizeConfiguredField(field);

    FormField sanitized = field;
    // The options come before the default value, because the normalisation below reads them from
    // the sanitized field.
    sanitized.options = sanitizeFieldOptions(field.type, field.options);
    sanitized.setRequiredness(sanitizeRequiredness(field));
    const Json givenDefault = field.defaultValue.value_or(Json());
    std::optional<Json> defaultValue =
        normalizeFieldValueForPersistence(sanitized, givenDefault, resolvedChoices, localZone);
    // A required toggle or checkbox of older versions meant "starts checked"; the requiredness
    // itself no longer applies to them.
    const bool startsChecked = field.type == FormFieldType::toggle || field.type == FormFieldType::checkbox;
    // Asks the field as given, since the copy has already had its requiredness rewritten. Only a
    // missing default is replaced: a required toggle without one starts as true, while one with an
    // explicit false is left alone.
    if (startsChecked && field.required() && givenDefault.is_null()) defaultValue = Json(true);
    sanitized.defaultValue = std::move(defaultValue);
    return Success(sanitized);
}

Result<QList<FormField>, OptionShapeError> sanitizeFormFields(const QList<FormField>& fields,
                                                              const QTimeZone& localZone) {
    QList<FormField> sanitized;
    sanitized.reserve(fields.size());
    for (const FormField& field : fields) {
        FieldResult result = sanitizeFormField(field, Json(), localZone);
        // One bad field fails the whole list; the fields sanitized before it are discarded and not
        // returned in part.
        if (result.isFailure()) return Failure(result.error());
        sanitized.push_back(std::move(result.value()));
    }
    return Success(sanitized);
}

}  // namespace sk
