#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <optional>

namespace sk {

// An icon of the Icons8 set ("assets/images/icons/<name>.png"), or a plain glyph where a view
// has no picture. With a non-empty `assetPath`, the picture scaled to fit, centred, inside a square
// `size` + 3 across (the set's pictures carry their own padding); `color` does not apply to it.
// Otherwise `fallbackGlyph` at `size`, tinted with `color` when given. A picture that cannot be
// found or read falls back to the glyph as well, and is logged once.
QPixmap buildIcons8Icon(const std::optional<QString>& assetPath, const QIcon& fallbackGlyph, int size,
                        const std::optional<QColor>& color = std::nullopt);

}  // namespace sk
