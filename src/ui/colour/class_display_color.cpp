/*
 * Resolves a class to its own colour or to a palette entry chosen by hash.
 */
#include "ui/colour/class_display_color.h"

#include "ui/colour/color_palettes.h"

namespace sk {

QColor classDisplayColor(const ClassGroup& group) {
    if (group.color) return QColor::fromRgba(static_cast<QRgb>(*group.color));
    const QList<QColor>& palette = standardPaletteColors();  // "no colour" first, then the 18
    const quint32 index = consistentColorSeedHash(group.id) % 18U;
    // Adding 1 maps 0 to 17 onto entries 1 to 18.
    return palette[static_cast<qsizetype>(index) + 1];
}

}  // namespace sk
