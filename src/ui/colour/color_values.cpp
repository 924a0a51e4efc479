/*
 * Converts between QColor, 32-bit ARGB numbers and hexadecimal text, with no colour passing
 * through as an invalid QColor or an empty value. Parsing ends in colorFromArgb32, and comparison
 * goes through colorToArgb32.
 */
#include "ui/colour/color_values.h"

#include <QRegularExpression>

#include <cmath>

namespace sk {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;

double linearChannel(int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<std::uint32_t> colorToArgb32(const QColor& color) {
    if (!color.isValid()) return std::nullopt;
    return static_cast<std::uint32_t>(color.rgba());
}

QColor colorFromArgb32(std::optional<std::int64_t> value) {
    if (!value) return QColor();
    // The unsigned cast wraps negative input: -1 becomes 0xFFFFFFFF, opaque white.
    return QColor::fromRgba(static_cast<QRgb>(static_cast<std::uint64_t>(*value) & 0xFFFFFFFFu));
}

bool colorsEqual(const QColor& a, const QColor& b) { return colorToArgb32(a) == colorToArgb32(b); }

QString formatColorHex(const QColor& color) {
    if (!color.isValid()) return QString();
    const QRgb rgb = color.rgba() & 0xFFFFFFu;
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper();
}

QColor parseColorHex(QStringView text) {
    static const QRegularExpression hex(QStringLiteral(R"(^#?([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$)"));
    const QRegularExpressionMatch match = hex.match(text.trimmed());
    if (!match.hasMatch()) return QColor();
    const QStringView digits = match.capturedView(1);
    const std::uint32_t value = digits.toUInt(nullptr, 16);
    // Six digits carry no alpha and would give a fully transparent colour, so alpha is set to 255
    // here.
    return colorFromArgb32(digits.size() == 6 ? (value | kBlack) : value);
}

QColor getTextColorForBackground(const QColor& background) {
    const QRgb rgb = background.rgba();
    const double luminance = 0.2126 * linearChannel(qRed(rgb)) + 0.7152 * linearChannel(qGreen(rgb)) +
                             0.0722 * linearChannel(qBlue(rgb));
    // The same as luminance above about 0.337, where black contrasts more than white. #2196F3 has
    // about 0.286, so 0.336 squared is 0.113 and its text is white.
    const bool light = (luminance + 0.05) * (luminance + 0.05) > 0.15;
    return colorFromArgb32(light ? kBlack : kWhite);
}

}  // namespace sk
