#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringView>

#include <optional>

namespace sk {

// The icon of a section, page or panel entry: the program's own picture at `assetPath` (the
// file names of "assets/images/icons/", which begin "icons8-") when one is given, else the
// Material icon `glyph` (material_icon.h). A picture that cannot be read falls back to the glyph
// and is logged once.

// For painting: the picture fitted and centred in a square `size` + 3 across (the pictures carry
// their own padding), as it is; or the glyph at `size` in `color`. Drawn for `devicePixelRatio`
// (the widget's), so it is sharp on every screen; its size is in logical pixels.
QPixmap buildIcons8Icon(const std::optional<QString>& assetPath, QStringView glyph, int size, const QColor& color,
                        qreal devicePixelRatio = 1.0);

// For a button: the picture or the glyph as an icon at any size.
QIcon icons8Icon(const std::optional<QString>& assetPath, QStringView glyph, const QColor& color);

}  // namespace sk
