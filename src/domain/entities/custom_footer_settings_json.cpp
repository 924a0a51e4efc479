/*
 * Reads footer settings from JSON and writes them back. The readers of slots and blocks only
 * collect what is stored, including blank ids and types a slot may not hold;
 * customFooterSettingsFromJson then repairs the whole through sanitizeCustomFooterSettings.
 * Writing sanitises first too, so stored settings have three blocks even when the value in memory
 * has none. The writers for a single block or slot do no repair of their own.
 */
#include "domain/entities/custom_footer_settings_json.h"

#include "domain/common/json_reader.h"

#include <algorithm>

namespace sk {

FooterContentField footerContentFieldFromJson(const Json& json) {
    const JsonReader stored(json);
    FooterContentField slot;
    // May stay empty here; sanitising later puts the default id of the slot's place in.
    slot.id = stored.textForm("id").value_or(QString());
    slot.type = parseFooterContentFieldType(stored.textForm("type"));
    slot.required = stored.member("required") == Json(true);
    // Options that are not an object are ignored, and the slot keeps the empty object it was made
    // with.
    if (const Json& options = stored.member("options"); options.is_object()) slot.options = options;
    return slot;
}

FooterContentBlock footerContentBlockFromJson(const Json& json, int blockIndex) {
    const JsonReader stored(json);
    const auto slot = [&](const char* key, int slotIndex) {
        const Json& value = stored.member(key);
        // The index is needed for this default, whose id is built from the places of block and
        // slot.
        return value.is_object() ? footerContentFieldFromJson(value) : defaultFooterContentField(blockIndex, slotIndex);
    };
    FooterContentBlock block;
    block.id = stored.textForm("id").value_or(QString());
    block.label = stored.textForm("label").value_or(QString());
    // Only the boolean true turns it on. A block that is missing altogether gets it switched on by
    // sanitising instead.
    block.displayLabelInExport = stored.member("displayLabelInExport") == Json(true);
    block.field1 = slot("field1", 0);
    block.field2 = slot("field2", 1);
    block.field3 = slot("field3", 2);
    return block;
}

CustomFooterSettings customFooterSettingsFromJson(const Json& json) {
    CustomFooterSettings settings;
    if (const Json& blocks = jsonMember(json, "blocks"); blocks.is_array()) {
        for (const Json& entry : blocks) {
            // The index is the number of blocks accepted so far, not the place in the stored list.
            // In [null, {…}] the object is read as block 0, so its default ids begin with
            // "footer-block-1".
            if (entry.is_object())
                settings.blocks.append(footerContentBlockFromJson(entry, settings.blocks.size()));
        }
    }
    const auto count = JsonReader::strict(json).integer("contentCount").value_or(1);
    // Clamped while still 64 bits wide: 4294967297 gives 3, whereas narrowing to int first could
    // turn it into 1.
    settings.contentCount = static_cast<int>(std::clamp<std::int64_t>(count, 1, kFooterBlockCount));
    return sanitizeCustomFooterSettings(settings);
}

Json customFooterSettingsToJson(const CustomFooterSettings& settings) {
    const CustomFooterSettings sanitized = sanitizeCustomFooterSettings(settings);
    Json blocks = Json::array();
    for (const FooterContentBlock& block : sanitized.blocks)
        blocks.push_back(footerContentBlockToJson(block));
    Json json = Json::object();
    json["contentCount"] = sanitized.contentCount;
    json["blocks"] = std::move(blocks);
    return json;
}

Json footerContentBlockToJson(const FooterContentBlock& block) {
    Json json = Json::object();
    json["id"] = toJson(block.id);
    json["label"] = toJson(block.label);
    json["displayLabelInExport"] = block.displayLabelInExport;
    json["field1"] = footerContentFieldToJson(block.field1);
    json["field2"] = footerContentFieldToJson(block.field2);
    json["field3"] = footerContentFieldToJson(block.field3);
    return json;
}

Json footerContentFieldToJson(const FooterContentField& slot) {
    Json json = Json::object();
    json["id"] = toJson(slot.id);
    json["type"] = toJson(footerContentFieldTypeName(slot.type));
    json["required"] = slot.required;
    // Without the key the reader falls back to an empty object, so leaving it out loses nothing.
    if (slot.options.is_object() && !slot.options.empty()) json["options"] = slot.options;
    return json;
}

}  // namespace sk
