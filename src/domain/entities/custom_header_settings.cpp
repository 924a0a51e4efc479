/*
 * Brings page header settings into a fixed shape: one block each for left, center and right, in
 * that order, with one field per block. Sanitising goes from the settings to the block, its field
 * and the field's options, and the helpers take a null pointer for an absent part. The position
 * decides which types and option keys are kept, so it is passed all the way down. Visible blocks
 * and image assets are both worked out from a sanitised copy, so they can be asked of settings in
 * any state.
 */
#include "domain/entities/custom_header_settings.h"

#include "domain/common/json_reader.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/text_slot_options.h"
#include "domain/schema/options_builder.h"

#include <algorithm>
#include <array>

namespace sk {
namespace {

using Position = HeaderContentBlockPosition;
using FieldType = HeaderContentFieldType;

// The order in which sanitised blocks are stored, which is also the order imageAssets() follows.
constexpr std::array kPositions{Position::left, Position::center, Position::right};

// Options of the second text, which only a text input in the center keeps; the "sub_" prefix
// separates them from the first text's keys in the same map.
void copySubtitleOptions(OptionsBuilder& copier) {
    for (const char* key : {"sub_placeholder", "sub_hintText", "sub_textboxName"}) copier.copiedText(key);
    copier.exactBoolean("sub_required");
    // "sub_numbersOnly" is looked at only when "sub_alphabetsOnly" is not on, so the letters rule
    // wins if both are stored as true.
    if (!copier.exactTrueOnly("sub_alphabetsOnly")) copier.exactTrueOnly("sub_numbersOnly");
    copier.exactBoolean("sub_reuse");
    copier.exactBoolean("sub_allowUseGroup");
    for (const char* key : {"sub_textSuggestionSourceType", "sub_textSuggestionSourceId",
                            "sub_textSuggestionSourceNameSnapshot"})
        copier.raw(key);
}

// The center takes no image, so an image field stored there is turned into none by sanitising.
const QList<FieldType>& allowedHeaderFieldTypes(Position position) {
    static const QList<FieldType> center{FieldType::none, FieldType::label, FieldType::textInput};
    static const QList<FieldType> side{FieldType::none, FieldType::label, FieldType::textInput,
                                       FieldType::image};
    return position == Position::center ? center : side;
}

// As sanitizeHeaderContentField, over a field that may be absent (null).
HeaderContentField sanitizedHeaderField(const HeaderContentField* field, Position position,
                                        const QList<FieldType>& allowed) {
    HeaderContentField sanitized;
    sanitized.type = field && allowed.contains(field->type) ? field->type : FieldType::none;
    sanitized.id = field && !isBlank(field->id) ? field->id : defaultHeaderFieldId(position);
    // Only text inputs and images can be filled, so a label or an empty field is never required,
    // whatever was stored. The test uses the sanitised type.
    const bool fillable = sanitized.type == FieldType::textInput || sanitized.type == FieldType::image;
    sanitized.required = fillable && field && field->required;
    // A named constant makes both branches of the conditional below const lvalues, so the field's
    // options are passed by reference; a temporary in its place would force a copy.
    static const Json absent;
    sanitized.options = sanitizeHeaderFieldOptions(sanitized.type, field ? field->options : absent, position);
    return sanitized;
}

// As sanitizeHeaderContentBlock, over a block that may be absent (null).
HeaderContentBlock sanitizedHeaderBlock(const HeaderContentBlock* block, Position position) {
    HeaderContentBlock sanitized;
    sanitized.id = block && !isBlank(block->id) ? block->id : defaultHeaderBlockId(position);
    // Set from the argument and not from the block, so the result fits the place it was asked for
    // even if the block names another one.
    sanitized.position = position;
    sanitized.label = block ? block->label : QString();
    sanitized.field =
        sanitizedHeaderField(block ? &block->field : nullptr, position, allowedHeaderFieldTypes(position));
    return sanitized;
}

}  // namespace

QString headerContentBlockPositionStorageValue(HeaderContentBlockPosition position) {
    switch (position) {
        case Position::left:
            return QStringLiteral("left");
        case Position::center:
            return QStringLiteral("center");
        case Position::right:
            return QStringLiteral("right");
    }
    // Reached only by a value outside the enumerators, which is then treated as center.
    return QStringLiteral("center");
}

QString defaultHeaderBlockId(HeaderContentBlockPosition position) {
    return QStringLiteral("header-") + headerContentBlockPositionStorageValue(position) +
           QStringLiteral("-block");
}

QString defaultHeaderFieldId(HeaderContentBlockPosition position) {
    return QStringLiteral("header-") + headerContentBlockPositionStorageValue(position) +
           QStringLiteral("-field");
}

QString toText(HeaderContentBlockPosition position) {
    return QStringLiteral("HeaderContentBlockPosition.") + headerContentBlockPositionStorageValue(position);
}

QString headerContentFieldTypeName(HeaderContentFieldType type) {
    switch (type) {
        case FieldType::none:
            return QStringLiteral("none");
        case FieldType::label:
            return QStringLiteral("label");
        case FieldType::textInput:
            return QStringLiteral("textInput");
        case FieldType::image:
            return QStringLiteral("image");
    }
    return QStringLiteral("none");
}

// "text" is a second name for a label here, unlike in the footer, where it means a text input.
// Unknown names give none.
HeaderContentFieldType parseHeaderContentFieldType(const QString& name) {
    if (name == QLatin1String("text") || name == QLatin1String("label")) return FieldType::label;
    if (name == QLatin1String("textInput")) return FieldType::textInput;
    if (name == QLatin1String("image")) return FieldType::image;
    return FieldType::none;
}

QString toText(HeaderContentFieldType type) {
    return QStringLiteral("HeaderContentFieldType.") + headerContentFieldTypeName(type);
}

bool HeaderContentField::cameraCaptureEnabled() const {
    return jsonMember(options, "cameraCapture") == Json(true);
}

// True unless the option is exactly the boolean false, the same test sanitizeHeaderFieldOptions
// uses when it stores the value.
bool HeaderContentField::allowDefaultEdits() const {
    return jsonMember(options, "allowDefaultEdits") != Json(false);
}

bool HeaderContentField::operator==(const HeaderContentField& other) const {
    return id == other.id && type == other.type && required == other.required &&
           jsonContentEquals(options, other.options);
}

// The count chooses positions, not a prefix of the stored list: one block means the center, two
// add the left, and only three show the right one.
QList<HeaderContentBlock> CustomHeaderSettings::visibleBlocks() const {
    const CustomHeaderSettings sanitized = sanitizeCustomHeaderSettings(*this);
    switch (sanitized.contentCount) {
        case 1:
            return {sanitized.blockFor(Position::center)};
        case 2:
            return {sanitized.blockFor(Position::left), sanitized.blockFor(Position::center)};
        default:
            return {sanitized.blockFor(Position::left), sanitized.blockFor(Position::center),
                    sanitized.blockFor(Position::right)};
    }
}

// Returns the first match by value, or a default block. Sanitising keeps the last block of a
// position instead, so the two differ on raw settings with two left blocks; after sanitising there
// is one per position and nothing to choose.
HeaderContentBlock CustomHeaderSettings::blockFor(HeaderContentBlockPosition position) const {
    const auto found =
        std::find_if(blocks.begin(), blocks.end(),
                     [position](const HeaderContentBlock& block) { return block.position == position; });
    return found != blocks.end() ? *found : defaultHeaderContentBlock(position);
}

QList<HeaderImageAsset> CustomHeaderSettings::imageAssets() const {
    QList<HeaderImageAsset> assets;
    // The range binds to a member of the returned temporary, which keeps the whole temporary alive
    // for the loop. All three positions are searched whatever the count, so the asset of a hidden
    // block is listed too.
    for (const HeaderContentBlock& block : sanitizeCustomHeaderSettings(*this).blocks) {
        // The center has no asset left after sanitising, so the list holds at most two, left
        // before right. A missing or unreadable asset is passed over.
        if (auto asset = headerImageAssetFromJson(jsonMember(block.field.options, "asset")))
            assets.append(*asset);
    }
    return assets;
}

HeaderContentField defaultHeaderContentField(HeaderContentBlockPosition position) {
    HeaderContentField field;
    field.id = defaultHeaderFieldId(position);
    return field;
}

HeaderContentBlock defaultHeaderContentBlock(HeaderContentBlockPosition position) {
    HeaderContentBlock block;
    block.id = defaultHeaderBlockId(position);
    block.position = position;
    block.field = defaultHeaderContentField(position);
    return block;
}

Json defaultHeaderFieldOptions(HeaderContentBlockPosition) { return Json::object(); }

QList<HeaderContentFieldType> allowedHeaderContentFieldTypes(HeaderContentBlockPosition position) {
    return allowedHeaderFieldTypes(position);
}

const CustomHeaderSettings& sanitizedDefaultCustomHeaderSettings() {
    static const CustomHeaderSettings sanitized = sanitizeCustomHeaderSettings(CustomHeaderSettings());
    return sanitized;
}

CustomHeaderSettings sanitizeCustomHeaderSettings(const CustomHeaderSettings& settings) {
    CustomHeaderSettings sanitized;
    sanitized.contentCount = std::clamp(settings.contentCount, 1, 3);
    for (const Position position : kPositions) {
        // Each position scans the full list and the last block found wins. The pointer refers into
        // `settings`, which is const here, so it stays valid until the block is copied below.
        const HeaderContentBlock* last = nullptr;
        for (const HeaderContentBlock& block : settings.blocks) {
            if (block.position == position) last = &block;
        }
        sanitized.blocks.append(sanitizedHeaderBlock(last, position));
    }
    return sanitized;
}

HeaderContentBlock sanitizeHeaderContentBlock(const std::optional<HeaderContentBlock>& block,
                                              HeaderContentBlockPosition position) {
    return sanitizedHeaderBlock(block ? &*block : nullptr, position);
}

HeaderContentField sanitizeHeaderContentField(const std::optional<HeaderContentField>& field,
                                              HeaderContentBlockPosition position,
                                              const QList<HeaderContentFieldType>& allowed) {
    return sanitizedHeaderField(field ? &*field : nullptr, position, allowed);
}

Json sanitizeHeaderFieldOptions(HeaderContentFieldType type, const Json& options,
                                HeaderContentBlockPosition position) {
    // Copied texts are trimmed here, while the footer keeps them as stored.
    OptionsBuilder copier(options, OptionsBuilder::CopiedTexts::trimmed);
    const bool center = position == Position::center;
    switch (type) {
        case FieldType::none:
            return Json::object();
        case FieldType::label:
            // The center label has a title and a subtitle, the side labels one "text". A block
            // moved from a side to the center therefore loses its text, because that key is not
            // copied.
            if (center) {
                copier.copiedText("title");
                copier.copiedText("subtitle");
                copier.exactBoolean("displayDescriptionInExport");
            } else {
                copier.copiedText("text");
            }
            copier.exactBoolean("displayLabelInExport");
            break;
        case FieldType::textInput:
            copyTextInputOptions(copier);
            if (center) copySubtitleOptions(copier);
            copier.exactBoolean("displayLabelInExport");
            break;
        case FieldType::image:
            // Camera, editing and asset keys are kept for the side blocks only, matching the types
            // allowed there.
            if (!center) {
                copier.exactBoolean("cameraCapture");
                copier.set("allowDefaultEdits", copier.stored("allowDefaultEdits") != Json(false));
            }
            copier.exactBoolean("displayLabelInExport");
            if (!center) {
                // Parsed and written anew, so only what the asset reader understands is stored; if
                // it cannot read the value, the key is left out.
                if (const auto asset = headerImageAssetFromJson(copier.stored("asset")))
                    copier.set("asset", headerImageAssetToJson(*asset));
            }
            break;
    }
    return copier.take();
}

}  // namespace sk
