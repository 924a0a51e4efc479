/*
 * Turns selector configurations into ordinary form fields, so they can be handled like any other
 * field. A class selector configuration has its settings translated into field options by
 * runtimeOptions and is then sanitised; a fields list configuration is first converted to a class
 * selector one and takes the same path. The legacy two-slot options go another way: each slot that
 * has a type becomes a field directly, with its settings taken over unsanitised.
 */
#include "domain/schema/selector_runtime_fields.h"

#include "domain/schema/form_field_sanitizer.h"

#include "domain/common/json_fields.h"
#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/schema/class_selector/legacy_slots.h"
#include "domain/schema/class_selector/star_choices.h"

namespace sk {
namespace {

// A slot without a type is unused and yields no field. Settings that are not a map become an empty
// one, so the options are an object either way.
std::optional<FormField> slotRuntimeField(const SlotConfig& slot, const QString& key) {
    if (!slot.type) return std::nullopt;
    FormField field;
    field.id = key;
    field.type = *slot.type;
    field.label = slot.effectiveLabel();
    field.options = slot.settings.is_object() ? slot.settings : Json::object();
    field.order = 0;
    field.setRequired(slot.required);
    return field;
}

// A missing or non-boolean setting matches neither true nor false, so callers react only to an
// explicit choice.
bool settingIs(const Json& settings, const char* key, bool expected) {
    const Json& value = jsonMember(settings, key);
    return value.is_boolean() && value.get<bool>() == expected;
}

// Translates selector settings into the option keys of the matching field type. Settings that are
// missing or unreadable mostly leave their key out, so the field's own defaults apply.
Json runtimeOptions(ClassSelectorFieldType type, const Json& settings) {
    Json options = Json::object();
    switch (type) {
        case ClassSelectorFieldType::attendance:
            for (const char* key : {"checkedLabel", "uncheckedLabel"}) {
                if (const auto label = trimmedString(jsonMember(settings, key)))
                    options[key] = toJson(*label);
            }
            break;
        case ClassSelectorFieldType::dropdown: {
            QStringList choices = normalizedChoices(jsonMember(settings, "choices"));
            // A dropdown with no usable choices gets two placeholders, so its list is never empty.
            if (choices.isEmpty()) choices = {QStringLiteral("Option 1"), QStringLiteral("Option 2")};
            options["choices"] = textListToJson(choices);
            break;
        }
        // The choices are the option ids, not their labels, so what is offered here must be mapped
        // back through the settings to be shown.
        case ClassSelectorFieldType::starChoices: {
            QStringList ids;
            for (const auto& option : classSelectorStarChoiceOptionsFromSettings(settings))
                ids.append(option.id);
            options["choices"] = textListToJson(ids);
            break;
        }
        case ClassSelectorFieldType::numeric:
            // The meaning is turned round: only an explicit false for "allowDecimal" forbids
            // decimals, and a missing setting allows them.
            if (settingIs(settings, "allowDecimal", false)) options["noDecimals"] = true;
            break;
        case ClassSelectorFieldType::slider:
            // Each bound is copied on its own, so one may be present without the other, and
            // nothing here compares them.
            for (const char* key : {"min", "max"}) {
                if (const auto bound = asDouble(jsonMember(settings, key))) options[key] = *bound;
            }
            if (const auto divisions = asInt(jsonMember(settings, "divisions")))
                options["divisions"] = *divisions;
            break;
        case ClassSelectorFieldType::text:
            // Text settings are handed over whole, with no key translated.
            if (settings.is_object()) options = settings;
            break;
        case ClassSelectorFieldType::multiCheckbox:
            // No placeholders here, so unlike the dropdown this list can be empty.
            options["choices"] = textListToJson(normalizedChoices(jsonMember(settings, "choices")));
            if (settingIs(settings, "tagStyle", true)) options["tagStyle"] = true;
            if (settingIs(settings, "oneColumn", true)) options["oneColumn"] = true;
            // The single-choice switch becomes a selection limit of 1; without it no limit is
            // written.
            if (settingIs(settings, "allowOnlyOne", true)) options["maxSelections"] = 1;
            break;
    }
    return options;
}

}  // namespace

FormField buildClassSelectorRuntimeField(const ClassSelectorFieldConfig& config) {
    FormField field;
    field.id = kClassSelectorAnswerKey;
    field.type = config.inputFieldType();
    field.label = config.effectiveLabel();
    field.legacyRequired = config.required;
    // A null default leaves the field's own default value untouched.
    if (const Json value = config.defaultValue(); !value.is_null()) field.defaultValue = value;
    field.options = runtimeOptions(config.type, config.settings);
    field.order = 0;
    // A runtime field is never a fields list or statistics field, the only kinds whose
    // sanitising can fail.
    return sanitizeFormField(field).getOrElse([&](const OptionShapeError&) { return field; });
}

// Shares the class selector path, so a change to that path reaches fields lists too.
FormField buildFieldsListRuntimeField(const FieldsListFieldConfig& config) {
    return buildClassSelectorRuntimeField(config.asClassSelectorCompatConfig());
}

// Gives zero, one or two fields, slot A before slot B. Both have order 0, so their place in the
// list is what tells their sequence, and the keys "slotA" and "slotB" serve as their ids.
QList<FormField> buildLegacySlotRuntimeFields(const Json& options) {
    const auto [slotA, slotB] = extractSlotConfigs(options);
    QList<FormField> fields;
    if (auto field = slotRuntimeField(slotA, QStringLiteral("slotA"))) fields.append(*field);
    if (auto field = slotRuntimeField(slotB, QStringLiteral("slotB"))) fields.append(*field);
    return fields;
}

}  // namespace sk
