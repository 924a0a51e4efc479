#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace sk {

// The palette the colour pickers offer: no colour first (an invalid QColor), then the 500
// shades of Material red, pink, purple, deep purple, indigo, blue, light blue, cyan, teal,
// green, light green, lime, yellow, amber, orange, deep orange, brown and grey. 19 entries.
const QList<QColor>& standardPaletteColors();

// The palette entry with the same ARGB32 value as the colour, so a picker can mark it; the
// colour itself when none matches; no colour for no colour.
QColor findMatchingColor(const QColor& color);

// A uniformly random entry of the standard palette, never its "no colour" entry. Thread-safe.
QColor randomStandardPaletteColor();

// Material green: its 500 shade marks what is complete or active (a saved record, an active
// student), its 700 shade writes on a pale patch of it.
inline const QColor kMaterialGreen{0x4C, 0xAF, 0x50};
inline const QColor kMaterialGreen700{0x38, 0x8E, 0x3C};

// The colours items fall back to when the user chose none (Material 500 shades): blue, green,
// orange, purple, teal, pink, indigo, amber, cyan, deep orange.
const QList<QColor>& consistentColorPalette();

// The explicit colour when valid; otherwise the consistent palette's entry picked by the
// seed's hash, so an item (seeded with its id) keeps its colour across runs and devices.
QColor getConsistentColor(const QString& seed, const QColor& explicitColor = QColor());

// The 30-bit one-at-a-time hash of the seed's UTF-16 code units, never 0. Its values pick
// stored colours: they must never change.
quint32 consistentColorSeedHash(const QString& seed);

}  // namespace sk
