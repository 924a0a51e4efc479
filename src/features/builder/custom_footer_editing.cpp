/*
 * Computes what an edit in the footer editor does to the footer settings, with no widgets and no
 * state of its own. Functions that take whole settings work on a copy and return it sanitised, so
 * a caller can adopt the result as it is. Functions that take one slot leave the rest of the
 * footer alone; of these only sanitizedFooterSlot() cleans the slot. The footer_options functions
 * read or change a slot's options directly, and the writers fit inside the edit handed to
 * withFooterOptions().
 */
#include "features/builder/custom_footer_editing.h"

#include "domain/common/json_reader.h"
#include "domain/common/text_form.h"
#include "features/builder/page_band_editing.h"

namespace sk {
namespace {

FooterContentField* slotOf(FooterContentBlock& block, int slotIndex) {
    switch (slotIndex) {
        case 0:
            return &block.field1;
        case 1:
            return &block.field2;
        case 2:
            return &block.field3;
    }
    return nullptr;
}

}  // namespace

FooterPreviewFieldTypes footerPreviewFieldTypes(const CustomFooterSettings& settings) {
    FooterPreviewFieldTypes types;
    // Each block is a copy because slotOf() needs one it may change.
    for (FooterContentBlock block : sanitizeCustomFooterSettings(settings).visibleBlocks()) {
        for (int slotIndex = 0; slotIndex < 3; ++slotIndex) {
            const FooterContentField& slot = *slotOf(block, slotIndex);
            // Slot types without a form field type get no entry, so no preview value is kept for
            // them.
            if (runtimeFormFieldType(slot.type)) types.insert(slot.id, slot.type);
        }
    }
    return types;
}

// The rule itself is shared with the header editor through reconcilePreviewValues(), so changing
// it there changes both bands.
QMap<QString, Json> reconcileFooterPreviewValues(const QMap<QString, Json>& values,
                                                 const FooterPreviewFieldTypes& before,
                                                 const FooterPreviewFieldTypes& after) {
    return reconcilePreviewValues(values, before, after);
}

CustomFooterSettings withFooterContentCount(const CustomFooterSettings& settings, double count) {
    CustomFooterSettings next = settings;
    next.contentCount = roundedBlockCount(count);
    return sanitizeCustomFooterSettings(next);
}

CustomFooterSettings withFooterBlock(const CustomFooterSettings& settings, int blockIndex,
                                     const FooterContentBlock& block) {
    CustomFooterSettings next = sanitizeCustomFooterSettings(settings);
    // An index without a block is no error: the settings come back sanitised and otherwise
    // unchanged.
    if (blockIndex < 0 || blockIndex >= next.blocks.size()) return next;
    next.blocks[blockIndex] = sanitizeFooterContentBlock(block, blockIndex);
    return sanitizeCustomFooterSettings(next);
}

std::optional<CustomFooterSettings> withFooterSuggestionSource(const CustomFooterSettings& settings,
                                                               const QString& fieldId,
                                                               const TextInputSuggestionSourceSelection& selection) {
    CustomFooterSettings next = sanitizeCustomFooterSettings(settings);
    bool changed = false;
    // Goes through all blocks rather than the visible ones, and does not stop at the first match.
    for (FooterContentBlock& block : next.blocks) {
        for (int slotIndex = 0; slotIndex < 3; ++slotIndex) {
            FooterContentField& slot = *slotOf(block, slotIndex);
            if (slot.id != fieldId) continue;
            // Options that are not a JSON object are replaced by an empty one, since the selection
            // is written as keys.
            Json options = slot.options.is_object() ? slot.options : Json::object();
            applyTextInputSuggestionSourceSelection(options, selection);
            slot.options = std::move(options);
            changed = true;
        }
    }
    // None lets the caller tell "no such slot" from an edit, so it can skip the update and its
    // report.
    if (!changed) return std::nullopt;
    return sanitizeCustomFooterSettings(next);
}

// The fallback type depends on the slot: the first falls back to emptySpace, the second and third
// to none.
FooterContentField sanitizedFooterSlot(const FooterContentField& slot, int blockIndex, int slotIndex) {
    return sanitizeFooterContentField(slot, blockIndex, slotIndex, allowedFooterContentFieldTypes(slotIndex),
                                      slotIndex == 0 ? FooterContentFieldType::emptySpace
                                                     : FooterContentFieldType::none);
}

FooterContentField withFooterSlotType(const FooterContentField& slot, FooterContentFieldType type) {
    // Without this return, choosing the current type again would reset the slot's options to the
    // defaults.
    if (type == slot.type) return slot;
    FooterContentField next = slot;
    next.type = type;
    next.required = slot.required && runtimeFormFieldType(type).has_value();
    next.options = defaultFooterFieldOptions(type);
    return next;
}

// The result is not sanitised here, so keys the edit leaves behind stay until the slot is
// sanitised.
FooterContentField withFooterOptions(const FooterContentField& slot, const FooterOptionsEdit& edit) {
    FooterContentField next = slot;
    Json options = slot.options.is_object() ? slot.options : Json::object();
    edit(options);
    next.options = std::move(options);
    return next;
}

namespace footer_options {

// For example "A", an empty line and " B " are stored as ["A", "B"]. Repeated choices are kept.
void writeChoices(Json& options, const QString& text) {
    Json choices = Json::array();
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) choices.push_back(trimmed.toStdString());
    }
    options["choices"] = std::move(choices);
}

QString choicesText(const Json& options) {
    const Json& choices = jsonMember(options, "choices");
    // Anything but a list reads as an empty box.
    if (!choices.is_array()) return {};
    QStringList lines;
    for (const Json& choice : choices) lines << textForm(choice);
    return lines.join(QLatin1Char('\n'));
}

void writeDefaultImage(Json& options, const std::optional<FormFieldDefaultAttachment>& image) {
    if (image) {
        // The key holds a list, so the picture is wrapped in a list of one, which replaces
        // whatever was stored before.
        options["defaultImages"] = serializeDefaultAttachments({*image});
    } else {
        options.erase("defaultImages");
    }
}

std::optional<FormFieldDefaultAttachment> defaultImage(const FooterContentField& slot) {
    if (slot.type != FooterContentFieldType::image) return std::nullopt;
    const QList<FormFieldDefaultAttachment> images =
        parseDefaultAttachments(jsonMember(slot.options, "defaultImages"), FormFieldType::image);
    if (images.isEmpty()) return std::nullopt;
    return images.first();
}

}  // namespace footer_options

}  // namespace sk
