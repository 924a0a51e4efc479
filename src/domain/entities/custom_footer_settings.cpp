/*
 * Brings page footer settings into a fixed shape: three blocks of three slots, each slot with an
 * allowed type, a non-blank id and only the options its type keeps. Sanitising runs from the
 * settings down to the block, the slot and its options; the public functions for single parts wrap
 * the same helpers, which take a null pointer for an absent part. Only the pass over the whole
 * settings sees all slots, so only there are slot ids made distinct. Defaults go through the same
 * option cleaning as stored values, so both end up with the same keys.
 */
#include "domain/entities/custom_footer_settings.h"

#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"
#include "domain/entities/text_slot_options.h"
#include "domain/schema/default_attachments.h"
#include "domain/schema/options_builder.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace sk {
namespace {

using SlotType = FooterContentFieldType;

struct TypeName {
    SlotType type;
    const char* name;
};
// Used in both directions, for writing a type's name and for parsing it, so a new type needs its
// entry here; without one its name is written as "none".
constexpr std::array kTypeNames{
    TypeName{SlotType::none, "none"},           TypeName{SlotType::emptySpace, "emptySpace"},
    TypeName{SlotType::textInput, "textInput"}, TypeName{SlotType::label, "label"},
    TypeName{SlotType::dropdown, "dropdown"},   TypeName{SlotType::image, "image"},
    TypeName{SlotType::drawing, "drawing"},
};

// The text of each entry trimmed, empty ones left out; order and repeats stay.
Json choiceList(const Json& value) {
    Json choices = Json::array();
    // Anything but a list gives an empty list, so a dropdown gets its "choices" key in every case.
    if (!value.is_array()) return choices;
    for (const Json& entry : value) {
        const QString text = trimUnicode(textForm(entry));
        if (!text.isEmpty()) choices.push_back(toJson(text));
    }
    return choices;
}

// Shared by image and drawing slots, which both hold a single picture. Apart from
// "allowDefaultEdits" the values are fixed and replace what was stored: a stored "maxCount" of 5
// becomes 1.
void copyAttachmentSlotLayout(OptionsBuilder& copier, bool squareCrop) {
    copier.set("maxCount", 1);
    copier.set("displayStyle", "grid");
    copier.set("gridType", "vertical");
    if (squareCrop) copier.set("forceSquareCrop", true);
    copier.set("showFileNamesInExport", false);
    copier.set("hideWhenNoAttachmentsInExport", false);
    // On unless the stored value is exactly the boolean false; the text "false" therefore leaves
    // it on.
    copier.set("allowDefaultEdits", copier.stored("allowDefaultEdits") != Json(false));
}

// Slot 1, 2 or 3 of a block, by index from 0.
template <typename Block>
auto& slotAt(Block& block, int slotIndex) {
    // Block is deduced as const or not, so the same helper reads slots of a given block and
    // assigns slots of a new one. Any index other than 0 and 1 means the third slot.
    return slotIndex == 0 ? block.field1 : slotIndex == 1 ? block.field2 : block.field3;
}

// The slot's default id, or that id with the first free suffix.
QString freeSlotId(const QStringList& taken, int blockIndex, int slotIndex) {
    const QString base = defaultFooterFieldId(blockIndex, slotIndex);
    QString candidate = base;
    // Counting starts at 2 and ends at the first id not in `taken`. For block 1 and slot 2 (from
    // 0) the base is "footer-block-2-field-3", followed by "footer-block-2-field-3-2" and
    // "footer-block-2-field-3-3".
    for (int suffix = 2; taken.contains(candidate); ++suffix)
        candidate = base + QLatin1Char('-') + QString::number(suffix);
    return candidate;
}

// The first slot cannot be none, and empty space is its way of holding nothing; the other two can
// be none but not empty space. The lists are built once and returned by reference.
const QList<SlotType>& allowedFooterSlotTypes(int slotIndex) {
    static const QList<SlotType> first{SlotType::emptySpace, SlotType::textInput, SlotType::label,
                                       SlotType::dropdown,   SlotType::image,     SlotType::drawing};
    static const QList<SlotType> stacked{SlotType::none, SlotType::textInput, SlotType::label,
                                         SlotType::dropdown};
    return slotIndex == 0 ? first : stacked;
}

// As sanitizeFooterContentField, over a slot that may be absent (null); the default slot is made
// only where the slot lacks what it gives.
FooterContentField sanitizedFooterSlot(const FooterContentField* slot, int blockIndex, int slotIndex,
                                       const QList<SlotType>& allowed, std::optional<SlotType> defaultType) {
    if (!slot) {
        // The default type is taken as given and not tested against `allowed`;
        // sanitizedFooterBlock passes empty space for the first slot and none for the others,
        // which those slots may hold. An absent slot is not required.
        const FooterContentField fallback = defaultFooterContentField(blockIndex, slotIndex, defaultType);
        FooterContentField sanitized;
        sanitized.type = fallback.type;
        sanitized.id = fallback.id;
        sanitized.options = sanitizeFooterFieldOptions(sanitized.type, fallback.options);
        return sanitized;
    }
    FooterContentField sanitized;
    // A type the slot may not hold is replaced, not the slot: the id stays, and the options are
    // then cleaned for the new type. A drawing in the second slot becomes none and so loses all
    // its options.
    sanitized.type = allowed.contains(slot->type)
                         ? slot->type
                         : defaultType.value_or(slotIndex == 0 ? SlotType::emptySpace : SlotType::none);
    sanitized.id = !isBlank(slot->id) ? slot->id : defaultFooterFieldId(blockIndex, slotIndex);
    // Uses the sanitised type, so a required image moved to a slot that cannot hold one does not
    // leave behind a required slot that nobody can fill.
    sanitized.required = runtimeFormFieldType(sanitized.type).has_value() && slot->required;
    sanitized.options = sanitizeFooterFieldOptions(sanitized.type, slot->options);
    return sanitized;
}

// As sanitizeFooterContentBlock, over a block that may be absent (null).
FooterContentBlock sanitizedFooterBlock(const FooterContentBlock* block, int blockIndex) {
    FooterContentBlock sanitized;
    // Block ids are not compared with each other; distinctness is kept for slot ids alone, as
    // those key the filled values.
    sanitized.id = block && !isBlank(block->id) ? block->id : defaultFooterBlockId(blockIndex);
    sanitized.label = block ? block->label : QString();
    sanitized.displayLabelInExport = block ? block->displayLabelInExport : true;
    for (int slotIndex = 0; slotIndex < 3; ++slotIndex) {
        slotAt(sanitized, slotIndex) = sanitizedFooterSlot(
            block ? &slotAt(*block, slotIndex) : nullptr, blockIndex, slotIndex,
            allowedFooterSlotTypes(slotIndex), slotIndex == 0 ? SlotType::emptySpace : SlotType::none);
    }
    return sanitized;
}

}  // namespace

QString footerContentFieldTypeName(FooterContentFieldType type) {
    for (const TypeName& entry : kTypeNames) {
        if (entry.type == type) return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("none");
}

// An absent or unknown name gives empty space whatever the slot. In the second and third slot that
// type is not allowed, so sanitising then turns it into none.
FooterContentFieldType parseFooterContentFieldType(const std::optional<QString>& name) {
    if (!name) return SlotType::emptySpace;
    if (*name == QLatin1String("text")) return SlotType::textInput;
    for (const TypeName& entry : kTypeNames) {
        // Empty space is skipped because the fallback below already returns it for its own name.
        if (entry.type != SlotType::emptySpace && *name == QLatin1String(entry.name)) return entry.type;
    }
    return SlotType::emptySpace;
}

QString toText(FooterContentFieldType type) {
    return QStringLiteral("FooterContentFieldType.") + footerContentFieldTypeName(type);
}

// Drawings are filled as images, so the form field type alone does not tell the two apart;
// "customFooterFieldType" in the options does. A type without a result here can never be required.
std::optional<FormFieldType> runtimeFormFieldType(FooterContentFieldType type) {
    switch (type) {
        case SlotType::textInput:
            return FormFieldType::textInput;
        case SlotType::dropdown:
            return FormFieldType::dropdown;
        case SlotType::image:
        case SlotType::drawing:
            return FormFieldType::image;
        default:
            return std::nullopt;
    }
}

bool FooterContentField::operator==(const FooterContentField& other) const {
    return id == other.id && type == other.type && required == other.required &&
           jsonContentEquals(options, other.options);
}

QList<FooterContentBlock> CustomFooterSettings::visibleBlocks() const {
    const CustomFooterSettings sanitized = sanitizeCustomFooterSettings(*this);
    // first() needs a count no larger than the list. Sanitising ensures that with a count of 1 to
    // 3 and exactly three blocks, so even settings without blocks give one default block.
    return sanitized.blocks.first(sanitized.contentCount);
}

QString defaultFooterBlockId(int blockIndex) {
    return QStringLiteral("footer-block-") + QString::number(blockIndex + 1);
}

QString defaultFooterFieldId(int blockIndex, int slotIndex) {
    return defaultFooterBlockId(blockIndex) + QStringLiteral("-field-") + QString::number(slotIndex + 1);
}

FooterContentField defaultFooterContentField(int blockIndex, int slotIndex,
                                             std::optional<FooterContentFieldType> defaultType) {
    FooterContentField slot;
    slot.id = defaultFooterFieldId(blockIndex, slotIndex);
    // Without a given default type the index decides: empty space for index 0 and none for the
    // rest, each allowed in its slot.
    slot.type = defaultType.value_or(slotIndex == 0 ? SlotType::emptySpace : SlotType::none);
    slot.options = defaultFooterFieldOptions(slot.type);
    return slot;
}

FooterContentBlock defaultFooterContentBlock(int blockIndex) {
    FooterContentBlock block;
    block.id = defaultFooterBlockId(blockIndex);
    for (int slotIndex = 0; slotIndex < 3; ++slotIndex)
        slotAt(block, slotIndex) = defaultFooterContentField(blockIndex, slotIndex);
    return block;
}

Json defaultFooterFieldOptions(FooterContentFieldType type) {
    // Cleaning an empty object leaves just the keys the type sets by itself, so defaults cannot
    // drift from what sanitising produces.
    return sanitizeFooterFieldOptions(type, Json::object());
}

QList<FooterContentFieldType> allowedFooterContentFieldTypes(int slotIndex) {
    return allowedFooterSlotTypes(slotIndex);
}

const CustomFooterSettings& sanitizedDefaultCustomFooterSettings() {
    // A function-local static is initialised on the first call and exactly once, even when several
    // threads arrive together. Callers share this one object and receive it as const.
    static const CustomFooterSettings sanitized = sanitizeCustomFooterSettings(CustomFooterSettings());
    return sanitized;
}

// Walks blocks and slots in order, with `taken` holding the ids given out so far, so the earlier
// of two equal ids stays and the later one changes. Blocks beyond the third are dropped and
// missing ones are made from defaults.
CustomFooterSettings sanitizeCustomFooterSettings(const CustomFooterSettings& settings) {
    CustomFooterSettings sanitized;
    sanitized.contentCount = std::clamp(settings.contentCount, 1, kFooterBlockCount);
    sanitized.blocks.reserve(kFooterBlockCount);
    QStringList taken;
    taken.reserve(kFooterBlockCount * 3);
    for (int blockIndex = 0; blockIndex < kFooterBlockCount; ++blockIndex) {
        FooterContentBlock block = sanitizedFooterBlock(
            blockIndex < settings.blocks.size() ? &settings.blocks[blockIndex] : nullptr, blockIndex);
        for (int slotIndex = 0; slotIndex < 3; ++slotIndex) {
            FooterContentField& slot = slotAt(block, slotIndex);
            // The slot's own default may be taken as well. If the first slot is stored as
            // "footer-block-1-field-2" and the second has a blank id, the second first gets that
            // same default and ends as "footer-block-1-field-2-2".
            if (taken.contains(slot.id)) slot.id = freeSlotId(taken, blockIndex, slotIndex);
            // Added after any renaming, so later slots are compared with the final id.
            taken.append(slot.id);
        }
        sanitized.blocks.append(std::move(block));
    }
    return sanitized;
}

FooterContentBlock sanitizeFooterContentBlock(const std::optional<FooterContentBlock>& block,
                                              int blockIndex) {
    return sanitizedFooterBlock(block ? &*block : nullptr, blockIndex);
}

FooterContentField sanitizeFooterContentField(const std::optional<FooterContentField>& slot, int blockIndex,
                                              int slotIndex, const QList<FooterContentFieldType>& allowed,
                                              std::optional<FooterContentFieldType> defaultType) {
    return sanitizedFooterSlot(slot ? &*slot : nullptr, blockIndex, slotIndex, allowed, defaultType);
}

// Starts from an empty result and copies key by key, so a key not named for the type disappears.
// This also clears leftovers when a slot changes its type.
Json sanitizeFooterFieldOptions(FooterContentFieldType type, const Json& options) {
    OptionsBuilder copier(options, OptionsBuilder::CopiedTexts::asStored);
    switch (type) {
        case SlotType::none:
        case SlotType::emptySpace:
            return Json::object();
        case SlotType::textInput:
            copyTextInputOptions(copier);
            break;
        case SlotType::label:
            copier.copiedText("text");
            break;
        case SlotType::dropdown:
            copier.set("choices", choiceList(copier.stored("choices")));
            copier.copiedText("dropdownHint");
            for (const char* key : {"firstOptionDefault", "reuse", "searchable"}) copier.exactBoolean(key);
            break;
        case SlotType::image: {
            copyAttachmentSlotLayout(copier, true);
            // Off unless the stored value is exactly the boolean true, the reverse of the default
            // for "allowDefaultEdits".
            copier.set("cameraCapture", copier.stored("cameraCapture") == Json(true));
            // The stored list is parsed and written anew instead of copied. Only its first image
            // is kept, in line with the "maxCount" of 1, and with none the key is left out; the
            // test for empty also guards first(1).
            const auto images = parseDefaultAttachments(copier.stored("defaultImages"), FormFieldType::image);
            if (!images.isEmpty()) copier.set("defaultImages", serializeDefaultAttachments(images.first(1)));
            // Marks the slot as an image, since a drawing slot is filled through the same form
            // field type.
            copier.set("customFooterFieldType", "image");
            break;
        }
        case SlotType::drawing:
            copyAttachmentSlotLayout(copier, false);
            copier.set("customFooterFieldType", "drawing");
            break;
    }
    return copier.take();
}

}  // namespace sk
