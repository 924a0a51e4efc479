#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>
#include <QPixmap>
#include <QString>

#include <optional>

class QPainter;

namespace sk {

// The shell's line glyphs by name, drawn in a square of 24 units scaled to the rect, so that
// they follow the theme's colours: the sections ("home", "forms", "shop", "classes", "groups",
// "records", "settings", "account"), "menu", "back-arrow", "chevron-left", "chevron-right",
// "storefront", "premium-badge", "table" and the sync badges' "wifi-off", "pause", "cloud-sync",
// "sync-problem", "cloud-upload", and the shared line glyphs that screens name for their buttons
// ("plus", "close", "edit", "delete"...). A name it does not know draws a small circle.
void paintShellGlyph(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color);

// The glyph as an icon `size` across, drawn at twice the resolution.
QIcon shellGlyphIcon(const QString& name, int size, const QColor& color);

// A page or section icon: the Icons8 picture when one is given and can be read (then `size` + 3
// across), else the glyph in `color`.
QPixmap shellIconPixmap(const QString& glyph, const std::optional<QString>& asset, int size, const QColor& color);

}  // namespace sk
