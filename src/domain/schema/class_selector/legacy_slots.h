#pragma once

#include "domain/common/json.h"
#include "domain/entities/form_field_type.h"

#include <QString>

#include <optional>
#include <utility>

namespace sk {

// One slot of a class selector saved in the legacy layout ({"slotA": slot, "slotB": slot}):
// an ordinary field type answered once per student. Such fields are still read, filled and
// frozen into saved records; only these four keys of each slot survive a save.
struct SlotConfig {
    std::optional<FormFieldType> type;  // none: an empty slot, which gives no per-student field
    QString label;
    bool required = false;
    Json settings = Json::object();  // the options of a field of the slot's type

    // No map gives the empty slot; a missing "type" is an empty slot, an unknown one textInput.
    // "frozenLabel", which saved records add, is not read.
    static SlotConfig fromMap(const Json& map);
    // {"type", "label", "required", "settings"}, "none" for an empty slot.
    Json toMap() const;

    // The options a slot gets when its type is chosen (empty for most types).
    static Json defaultSettingsFor(std::optional<FormFieldType> type);

    // Empty for an empty slot; else the label as it stands (spaces included) when not empty,
    // or the type's display name.
    QString effectiveLabel() const;
};

// "none" gives none; the sixteen slot type names their type (exact comparison); any other text
// gives textInput.
std::optional<FormFieldType> parseSlotFieldType(const QString& name);
QString slotFieldTypeToString(std::optional<FormFieldType> type);

// Slot A and slot B of legacy options; a slot that is not a map reads as empty.
std::pair<SlotConfig, SlotConfig> extractSlotConfigs(const Json& options);
Json buildSlotOptions(const SlotConfig& slotA, const SlotConfig& slotB);

}  // namespace sk
