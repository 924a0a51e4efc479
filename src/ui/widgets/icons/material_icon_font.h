#pragma once

#include <QPainterPath>
#include <QString>
#include <QStringView>

#include <optional>

namespace sk {

// The Material icon font of Debian's fonts-material-design-icons-iconfont, read once, at its first
// use, from where the package puts it. Main thread only.

// The code point of the font's glyph called `glyphName` ("home", "dataset_linked"), by the
// package's own list of names; none for a name the list lacks.
std::optional<char32_t> materialGlyphCodepoint(QStringView glyphName);

// The outline of the glyph at `codepoint`, in the font's square of 24 units with its top left at
// the origin; none when the font cannot be read (logged once) or has no glyph there.
std::optional<QPainterPath> materialGlyphOutline(char32_t codepoint);

// Reads the font now rather than at the first icon. Its making asks fontconfig, not Qt's font
// database, for the file's rendering settings (a match that scores every installed font), so the
// program's start makes it while the system's fonts are still being read. Only once fontconfig's
// configuration is read: a call before it would read the configuration a second time.
void readMaterialIconFontAhead();

// The font file the program reads.
QString materialIconFontPath();

}  // namespace sk
