/*
 * Converts custom header settings and their image assets to and from JSON. Stored settings are
 * read block by block with fallbacks, and the result goes through the sanitiser. Writing sanitises
 * again before the blocks and their fields are serialised, so both directions settle on the same
 * three-block form. Image assets have their own pair of functions, which no settings function here
 * calls directly.
 */
#include "domain/entities/custom_header_settings_json.h"

#include "domain/common/digest.h"
#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"

#include <algorithm>

namespace sk {
namespace {

// A field as stored: the id and type in their text form, required only when the boolean true.
HeaderContentField readHeaderField(const Json& json) {
    const JsonReader stored(json);
    HeaderContentField field;
    field.id = stored.textForm("id").value_or(QString());
    field.type = parseHeaderContentFieldType(stored.textForm("type").value_or(QString()));
    // Comparing with a JSON true instead of converting means that 1 or the text "true" reads as
    // not required.
    field.required = stored.member("required") == Json(true);
    if (const Json& options = stored.member("options"); options.is_object()) field.options = options;
    return field;
}

// A block as stored; any position but "left" and "right" is the centre.
HeaderContentBlock readHeaderBlock(const Json& json) {
    const JsonReader stored(json);
    const Json& position = stored.member("position");
    HeaderContentBlock block;
    // The string check must come first, because get_ref throws when the value has another type.
    const auto is = [&position](const char* name) {
        return position.is_string() && position.get_ref<const std::string&>() == name;
    };
    // The position is settled before the rest because the fallback id and field depend on it: an
    // entry with position "left" and no id gets "header-left-block".
    block.position = is("left")    ? HeaderContentBlockPosition::left
                     : is("right") ? HeaderContentBlockPosition::right
                                   : HeaderContentBlockPosition::center;
    block.id = stored.textForm("id").value_or(defaultHeaderBlockId(block.position));
    block.label = stored.textForm("label").value_or(QString());
    const Json& field = stored.member("field");
    // A missing or malformed field takes the position's default, whereas an object lacking some
    // parts is still read and starts with an empty id or type none.
    block.field = field.is_object() ? readHeaderField(field) : defaultHeaderContentField(block.position);
    return block;
}

}  // namespace

std::optional<HeaderImageAsset> headerImageAssetFromJson(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto sha256 = trimmedString(jsonMember(value, "sha256"));
    const auto mimeType = trimmedString(jsonMember(value, "mimeType"));
    // Failing here comes before the sizes are read, so an object with an unusable hash gives none
    // even when its "byteLength" is text, which would otherwise throw.
    if (!sha256 || !mimeType || !isSha256Hex(*sha256)) return std::nullopt;
    HeaderImageAsset asset;
    asset.sha256 = *sha256;
    asset.mimeType = *mimeType;
    // A bad thumbnail hash costs only the thumbnail; the asset itself is kept.
    if (const auto thumbnail = JsonReader(value).textForm("thumbnailSha256");
        thumbnail && isSha256Hex(*thumbnail))
        asset.thumbnailSha256 = thumbnail;
    // The strict reader turns a size of the wrong type into an error, while an absent size becomes
    // 0.
    const JsonReader sizes = JsonReader::strict(value);
    asset.byteLength = sizes.integer("byteLength").value_or(0);
    asset.width = sizes.integer("width").value_or(0);
    asset.height = sizes.integer("height").value_or(0);
    return asset;
}

Json headerImageAssetToJson(const HeaderImageAsset& asset) {
    Json json = Json::object();
    json["sha256"] = toJson(asset.sha256);
    json["mimeType"] = toJson(asset.mimeType);
    json["byteLength"] = asset.byteLength;
    json["width"] = asset.width;
    json["height"] = asset.height;
    if (asset.thumbnailSha256) json["thumbnailSha256"] = toJson(*asset.thumbnailSha256);
    return json;
}

CustomHeaderSettings customHeaderSettingsFromJson(const Json& json) {
    CustomHeaderSettings settings;
    if (const Json& blocks = jsonMember(json, "blocks"); blocks.is_array()) {
        for (const Json& entry : blocks) {
            // Entries that are not objects are skipped and the others keep their order, which
            // matters because the last block at a position wins: after a "center" entry, one with
            // position "top" also reads as centre and replaces it.
            if (entry.is_object()) settings.blocks.append(readHeaderBlock(entry));
        }
    }
    const auto count = JsonReader::strict(json).integer("contentCount").value_or(1);
    // Clamping happens in 64 bits before the narrowing, so 5000000000 becomes 3 instead of
    // wrapping, and 0 becomes 1.
    settings.contentCount = static_cast<int>(std::clamp<std::int64_t>(count, 1, 3));
    return sanitizeCustomHeaderSettings(settings);
}

Json customHeaderSettingsToJson(const CustomHeaderSettings& settings) {
    // Sanitising a copy leaves the caller's value alone and lets settings without blocks be
    // written as three default ones.
    const CustomHeaderSettings sanitized = sanitizeCustomHeaderSettings(settings);
    Json blocks = Json::array();
    for (const HeaderContentBlock& block : sanitized.blocks)
        blocks.push_back(headerContentBlockToJson(block));
    Json json = Json::object();
    json["contentCount"] = sanitized.contentCount;
    json["blocks"] = std::move(blocks);
    return json;
}

// Writes the block as given; sanitising is up to the caller, as customHeaderSettingsToJson does.
Json headerContentBlockToJson(const HeaderContentBlock& block) {
    Json json = Json::object();
    json["id"] = toJson(block.id);
    json["position"] = toJson(headerContentBlockPositionStorageValue(block.position));
    json["label"] = toJson(block.label);
    json["field"] = headerContentFieldToJson(block.field);
    return json;
}

Json headerContentFieldToJson(const HeaderContentField& field) {
    Json json = Json::object();
    json["id"] = toJson(field.id);
    json["type"] = toJson(headerContentFieldTypeName(field.type));
    json["required"] = field.required;
    // Leaving out empty options loses nothing, since readHeaderField starts from an empty object.
    if (field.options.is_object() && !field.options.empty()) json["options"] = field.options;
    return json;
}

}  // namespace sk
