/*
 * Converts the two-slot legacy options to a pair of SlotConfig values and back. Reading runs from
 * extractSlotConfigs through fromMap to parseSlotFieldType, and writing runs from buildSlotOptions
 * through toMap to slotFieldTypeToString, so both directions must agree on the type names and on
 * "none". Values of an unexpected kind are replaced by defaults, not reported.
 */
#include "domain/schema/class_selector/legacy_slots.h"

#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"

#include <array>

namespace sk {
namespace {

// Parsing accepts only the types listed here. The name of a type left out reads as textInput, and
// a later save would then write textInput in its place.
constexpr std::array kSlotFieldTypes = {
    FormFieldType::textInput,     FormFieldType::number,          FormFieldType::toggle,
    FormFieldType::checkbox,      FormFieldType::checkboxGroup,   FormFieldType::radioGroup,
    FormFieldType::dropdown,      FormFieldType::classesDropdown, FormFieldType::date,
    FormFieldType::time,          FormFieldType::dateTime,        FormFieldType::rating,
    FormFieldType::slider,        FormFieldType::image,           FormFieldType::file,
    FormFieldType::fileAndImages,
};

}  // namespace

SlotConfig SlotConfig::fromMap(const Json& map) {
    SlotConfig slot;
    if (!map.is_object()) return slot;
    const Json settings = jsonMember(map, "settings");
    // Settings of another kind leave the member's empty object in place, so a slot read from JSON
    // always holds an object.
    if (settings.is_object()) slot.settings = settings;
    const Json type = jsonMember(map, "type");
    // A null type is turned into "none" before parsing, because an unrecognised name would make
    // the slot a textInput.
    slot.type = parseSlotFieldType(type.is_null() ? QStringLiteral("none") : textForm(type));
    const Json label = jsonMember(map, "label");
    if (!label.is_null()) slot.label = textForm(label);
    const Json required = jsonMember(map, "required");
    // Only the boolean true makes a slot required; the text "true" or the number 1 does not.
    slot.required = required.is_boolean() && required.get<bool>();
    return slot;
}

Json SlotConfig::toMap() const {
    Json map = Json::object();
    map["type"] = toJson(slotFieldTypeToString(type));
    map["label"] = toJson(label);
    map["required"] = required;
    // The member is public and may have been set to another kind of JSON, so the object is ensured
    // again on writing.
    map["settings"] = settings.is_object() ? settings : Json::object();
    return map;
}

Json SlotConfig::defaultSettingsFor(std::optional<FormFieldType> type) {
    if (!type) return Json::object();
    switch (*type) {
        case FormFieldType::checkboxGroup:
            return {{"minSelections", 0}, {"maxSelections", nullptr}};
        case FormFieldType::image:
            return {{"maxCount", 1},
                    {"compressed", true},
                    {"displayStyle", "grid"},
                    {"gridType", "vertical"},
                    {"defaultImages", Json::array()},
                    {"allowDefaultEdits", true},
                    {"showFileNamesInExport", true},
                    {"hideWhenNoAttachmentsInExport", false}};
        case FormFieldType::file:
            return {{"maxCount", 1},
                    {"compressed", true},
                    {"allowedExtensions", Json::array({"pdf"})},
                    {"defaultFiles", Json::array()},
                    {"allowDefaultEdits", true}};
        case FormFieldType::fileAndImages:
            return {{"maxCount", 1},
                    {"compressed", true},
                    {"allowedExtensions", Json::array({"pdf"})},
                    {"defaultAttachments", Json::array()},
                    {"allowDefaultEdits", true},
                    {"cameraCapture", false},
                    {"captionsEnabled", false}};
        default:
            return Json::object();
    }
}

QString SlotConfig::effectiveLabel() const {
    // The type is tested first, so a label left on an empty slot is never shown.
    if (!type) return QString();
    return label.isEmpty() ? displayName(*type) : label;
}

std::optional<FormFieldType> parseSlotFieldType(const QString& name) {
    // This test has to come before the textInput fallback below, which would otherwise turn every
    // empty slot into a text field.
    if (name == QLatin1String("none")) return std::nullopt;
    for (FormFieldType type : kSlotFieldTypes) {
        if (name == formFieldTypeName(type)) return type;
    }
    return FormFieldType::textInput;
}

QString slotFieldTypeToString(std::optional<FormFieldType> type) {
    return type ? formFieldTypeName(*type) : QStringLiteral("none");
}

std::pair<SlotConfig, SlotConfig> extractSlotConfigs(const Json& options) {
    return {SlotConfig::fromMap(jsonMember(options, "slotA")), SlotConfig::fromMap(jsonMember(options, "slotB"))};
}

Json buildSlotOptions(const SlotConfig& slotA, const SlotConfig& slotB) {
    // Each inner pair starts with a string, which is what makes the JSON library build an object
    // here and not an array.
    return {{"slotA", slotA.toMap()}, {"slotB", slotB.toMap()}};
}

}  // namespace sk
