/*
 * Holds two fixed palettes and chooses from them by match, at random or by a string's hash. Hashed
 * choices go by position, so reordering either palette would recolour existing items. The standard
 * palette keeps an invalid colour at index 0, which the search and the random choice both skip.
 */
#include "ui/colour/color_palettes.h"

#include "ui/colour/color_values.h"

#include <QRandomGenerator>

namespace sk {

const QList<QColor>& standardPaletteColors() {
    static const QList<QColor> palette = {
        QColor(),         QColor(0xF44336), QColor(0xE91E63), QColor(0x9C27B0), QColor(0x673AB7),
        QColor(0x3F51B5), QColor(0x2196F3), QColor(0x03A9F4), QColor(0x00BCD4), QColor(0x009688),
        QColor(0x4CAF50), QColor(0x8BC34A), QColor(0xCDDC39), QColor(0xFFEB3B), QColor(0xFFC107),
        QColor(0xFF9800), QColor(0xFF5722), QColor(0x795548), QColor(0x9E9E9E)};
    return palette;
}

QColor findMatchingColor(const QColor& color) {
    const QList<QColor>& palette = standardPaletteColors();
    for (qsizetype i = 1; i < palette.size(); ++i) {
        if (colorsEqual(palette[i], color)) return palette[i];
    }
    return color;
}

QColor randomStandardPaletteColor() {
    const QList<QColor>& palette = standardPaletteColors();
    // The upper bound is exclusive, so this draws from 1 to 18.
    return palette[QRandomGenerator::global()->bounded(1, static_cast<int>(palette.size()))];
}

const QList<QColor>& consistentColorPalette() {
    static const QList<QColor> palette = {
        QColor(0x2196F3), QColor(0x4CAF50), QColor(0xFF9800), QColor(0x9C27B0), QColor(0x009688),
        QColor(0xE91E63), QColor(0x3F51B5), QColor(0xFFC107), QColor(0x00BCD4), QColor(0xFF5722)};
    return palette;
}

quint32 consistentColorSeedHash(const QString& seed) {
    quint32 hash = 0;
    for (const QChar unit : seed) {
        // The sums and shifts rely on unsigned 32-bit wrap-around; a wider type would change the
        // results.
        hash += unit.unicode();
        hash += hash << 10;
        hash ^= hash >> 6;
    }
    hash += hash << 3;
    hash ^= hash >> 11;
    hash += hash << 15;
    hash &= (1u << 30) - 1;
    return hash == 0 ? 1 : hash;
}

QColor getConsistentColor(const QString& seed, const QColor& explicitColor) {
    if (explicitColor.isValid()) return explicitColor;
    const QList<QColor>& palette = consistentColorPalette();
    // A hash of 27 gives 27 % 10 = 7, the amber entry.
    return palette[static_cast<qsizetype>(consistentColorSeedHash(seed) % palette.size())];
}

}  // namespace sk
