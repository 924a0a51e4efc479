#pragma once

#include "domain/entities/custom_footer_settings.h"

namespace sk {

// The slot `slotIndex` of a footer block: 0 the top, 1 the middle, 2 the bottom (past 2 the
// bottom, below 0 the top).
inline const FooterContentField& footerSlot(const FooterContentBlock& block, int slotIndex) {
    return slotIndex <= 0 ? block.field1 : slotIndex == 1 ? block.field2 : block.field3;
}

// The block with that slot replaced.
inline FooterContentBlock withFooterSlot(const FooterContentBlock& block, int slotIndex,
                                         const FooterContentField& slot) {
    FooterContentBlock next = block;
    (slotIndex <= 0 ? next.field1 : slotIndex == 1 ? next.field2 : next.field3) = slot;
    return next;
}

}  // namespace sk
