#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace sk {

// Colours as entities store them and as people read them. Throughout, an invalid QColor means
// "no colour". ARGB32 is alpha × 2^24 + red × 2^16 + green × 2^8 + blue: always 0..4294967295,
// so opaque red 500 is stored as 4294198070, never as a negative number.

// The colour's ARGB32 value; none for no colour.
std::optional<std::uint32_t> colorToArgb32(const QColor& color);

// The colour of the low 32 bits of the value (anything above them is dropped); no colour for
// none.
QColor colorFromArgb32(std::optional<std::int64_t> value);

// Both no colour, or both colours with the same ARGB32 value. Transparent black is a colour.
bool colorsEqual(const QColor& a, const QColor& b);

// "#" and the red, green and blue channels as six upper-case hexadecimal digits ("#2196F3");
// alpha is dropped. No colour gives "".
QString formatColorHex(const QColor& color);

// The counterpart of formatColorHex: "#RRGGBB" (opaque) or "#AARRGGBB", the "#" optional and
// the digits in either case, white space around ignored. No colour for any other text.
QColor parseColorHex(QStringView text);

// Black on a light background, white on a dark one, by its WCAG relative luminance.
QColor getTextColorForBackground(const QColor& background);

}  // namespace sk
