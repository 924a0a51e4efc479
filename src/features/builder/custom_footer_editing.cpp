#include "features/builder/custom_footer_editing.h"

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
    for (FooterContentBlock block : sanitizeCustomFooterSettings(settings).visibleBlocks()) {
        for (int slotIndex = 0; slotIndex < 3; ++slotIndex) {
            const FooterContentField& slot = *slotOf(block, slotIndex);
            if (runtimeFormFieldType(slot.type)) types.insert(slot.id, slot.type);
        }
    }
    return types;
}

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
    if (blockIndex < 0 || blockIndex >= next.blocks.size()) return next;
    next.blocks[blockIndex] = sanitizeFooterContentBlock(block, blockIndex);
    return sanitizeCustomFooterSettings(next);
}

std::optional<CustomFooterSettings> withFooterSuggestionSource(const CustomFooterSettings& settings,
                                                               const QString& fieldId,
                                                               const TextInputSuggestionSourceSelection& selection) {
    CustomFooterSettings next = sanitizeCustomFooterSettings(settings);
    bool changed = false;
    for (FooterContentBlock& block : next.blocks) {
        for (int slotIndex = 0; slotIndex < 3; ++slotIndex) {
            FooterContentField& slot = *slotOf(block, slotIndex);
            if (slot.id != fieldId) continue;
            Json options = slot.options.is_object() ? slot.options : Json::object();
            applyTextInputSuggestionSourceSelection(options, selection);
            slot.options = std::move(options);
            changed = true;
        }
    }
    if (!changed) return std::nullopt;
    return sanitizeCustomFooterSettings(next);
}

}  // namespace sk
