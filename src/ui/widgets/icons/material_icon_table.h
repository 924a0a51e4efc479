#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace sk {

// The one table from the names the program gives its icons (Material names: "home",
// "dataset_linked", "pause_circle_outline") to the Material font's glyphs. A name may carry a
// style: "_outlined" takes the font's outlined form of the glyph where it has one ("person" →
// "person_outline") and the plain glyph where it has none ("home_outlined" → "home"); the font
// has no rounded or sharp forms, so "_rounded" and "_sharp" take the plain glyph.

// The font glyph's name for the program's icon `name`; none for a name outside the table.
std::optional<QString> materialGlyphNameOf(QStringView name);

// The names of the table, without styles.
QStringList materialIconTableNames();

}  // namespace sk
