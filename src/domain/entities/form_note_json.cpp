/*
 * Converts a form note and its blocks to JSON and back. Reading drops an entry it cannot make a
 * block of and clears hashes that are not SHA-256 hex, but the strict reader throws on wrongly
 * typed sizes, schema version or block list. An image block's state is omitted when ready, and the
 * reader then infers it from the image data. Spacer heights pass through the same clamp in both
 * directions.
 */
#include "domain/entities/form_note_json.h"

#include "domain/common/digest.h"
#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/schema/layout_sanitizers.h"

namespace sk {
namespace {

// A malformed hash is treated as absent, which can also decide the state: without a stored one, a
// block whose "sha256" is malformed reads as empty.
std::optional<QString> hashAt(const Json& json, const char* key) {
    auto hash = trimmedString(jsonMember(json, key));
    return hash && isSha256Hex(*hash) ? hash : std::nullopt;
}

FormNoteImageBlock readImageBlock(const Json& json, const QString& id) {
    FormNoteImageBlock block;
    block.id = id;
    block.sha256 = hashAt(json, "sha256");
    block.thumbnailSha256 = hashAt(json, "thumbnailSha256");
    block.mimeType = trimmedString(jsonMember(json, "mimeType"));
    block.altText = trimmedString(jsonMember(json, "altText"));
    block.caption = trimmedString(jsonMember(json, "caption"));
    // Nothing here or in the callers below catches the JsonError, so one size of the wrong type
    // fails the whole note and not just its block.
    const JsonReader sizes = JsonReader::strict(json);
    block.byteLength = sizes.integer("byteLength");
    block.width = sizes.integer("width");
    block.height = sizes.integer("height");
    const Json state = jsonMember(json, "state");
    // An unknown state name gives none, just like a null state, and the state is then inferred
    // from the data.
    const auto stored = state.is_null() ? std::nullopt : parseFormNoteImageBlockState(textForm(state));
    // Tests presence, not sound values: a width of 0 still counts, so the state can be ready while
    // isReady() is false. The thumbnail is not needed.
    const bool complete = block.sha256 && block.mimeType && block.byteLength && block.width && block.height;
    // A stored state wins over the inference, so "processing" stays even when all the image data
    // is there.
    block.state = stored.value_or(complete ? FormNoteImageBlockState::ready : FormNoteImageBlockState::empty);
    return block;
}

Json imageBlockToJson(const FormNoteImageBlock& block) {
    Json json = Json::object();
    json["id"] = toJson(block.id);
    json["type"] = "image";
    // The reader infers ready only from complete data, so a ready block that lacks its height, for
    // example, reads back as empty.
    if (block.state != FormNoteImageBlockState::ready)
        json["state"] = toJson(formNoteImageBlockStateName(block.state));
    if (block.sha256) json["sha256"] = toJson(*block.sha256);
    if (block.thumbnailSha256) json["thumbnailSha256"] = toJson(*block.thumbnailSha256);
    if (block.mimeType) json["mimeType"] = toJson(*block.mimeType);
    if (block.byteLength) json["byteLength"] = *block.byteLength;
    if (block.width) json["width"] = *block.width;
    if (block.height) json["height"] = *block.height;
    if (block.altText && !isBlank(*block.altText)) json["altText"] = toJson(trimUnicode(*block.altText));
    if (block.caption && !isBlank(*block.caption)) json["caption"] = toJson(trimUnicode(*block.caption));
    return json;
}

Json headOf(const QString& id, FormNoteBlockType type) {
    Json json = Json::object();
    json["id"] = toJson(id);
    json["type"] = toJson(formNoteBlockTypeName(type));
    return json;
}

}  // namespace

Json formNoteBlockToJson(const FormNoteBlock& block) {
    // Returns early because an image block writes its own head, with "state" directly after
    // "type".
    if (const auto* image = std::get_if<FormNoteImageBlock>(&block)) return imageBlockToJson(*image);
    Json json = headOf(formNoteBlockId(block), formNoteBlockType(block));
    if (const auto* text = std::get_if<FormNoteTextBlock>(&block)) json["markdown"] = toJson(text->markdown);
    if (const auto* spacer = std::get_if<FormNoteSpacerBlock>(&block))
        json["height"] = spacer->sanitizedHeight();
    return json;
}

Json formNoteToJson(const FormNote& note) {
    Json blocks = Json::array();
    for (const FormNoteBlock& block : note.blocks) blocks.push_back(formNoteBlockToJson(block));
    Json json = Json::object();
    json["schemaVersion"] = note.schemaVersion;
    json["blocks"] = std::move(blocks);
    return json;
}

std::optional<FormNoteBlock> formNoteBlockFromJson(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto id = trimmedString(jsonMember(json, "id"));
    const Json typeValue = jsonMember(json, "type");
    const auto type = typeValue.is_null() ? std::nullopt : parseFormNoteBlockType(textForm(typeValue));
    // Both are needed: the caller drops the entry, and the blocks around it keep their order.
    if (!id || !type) return std::nullopt;
    switch (*type) {
        case FormNoteBlockType::text: {
            const Json markdown = jsonMember(json, "markdown");
            // Null markdown gives an empty text block, so the entry is kept.
            return FormNoteTextBlock{*id, markdown.is_null() ? QString() : textForm(markdown)};
        }
        case FormNoteBlockType::image:
            return readImageBlock(json, *id);
        case FormNoteBlockType::divider:
            return FormNoteDividerBlock{*id};
        case FormNoteBlockType::spacer:
            // Clamped already while reading, so the note never holds the out-of-range number from
            // the JSON.
            return FormNoteSpacerBlock{*id, sanitizeSpacerHeightPx(jsonMember(json, "height"))};
    }
    return std::nullopt;
}

FormNote formNoteFromJson(const Json& json) {
    FormNote note;
    // Anything but an object gives the default note: schema version 1 and no blocks.
    if (!json.is_object()) return note;
    const JsonReader strict = JsonReader::strict(json);
    const Json& blocks = strict.array("blocks");
    note.schemaVersion = strict.integer("schemaVersion").value_or(1);
    if (blocks.is_array()) {
        for (const Json& entry : blocks) {
            // Repeated ids are kept here; FormNote::validate() reports them.
            if (auto block = formNoteBlockFromJson(entry)) note.blocks.append(std::move(*block));
        }
    }
    return note;
}

}  // namespace sk
