/*
 * Brings stored layout numbers into fixed ranges, giving a default when there is no usable value.
 * The spacer height arrives as raw JSON and is read first, then clamped; the other values come
 * already typed.
 */
#include "domain/schema/layout_sanitizers.h"

#include "domain/common/number_text.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace sk {
std::optional<double> readSpacerHeightPx(const Json& value) {
    if (value.is_number_integer()) return value.get<double>();
    if (value.is_number_float()) {
        const double real = value.get<double>();
        // Infinity and NaN count as unreadable, so they lead to the default height and not to a
        // bound.
        return std::isfinite(real) ? std::optional<double>(std::round(real)) : std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    // Whole decimal numbers only: no fraction, no hexadecimal.
    static const QRegularExpression wholeDecimal(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = trimUnicode(textForm(value));
    if (!wholeDecimal.match(text).hasMatch()) return std::nullopt;
    const auto integer = readIntegerText(text);
    return integer ? std::optional<double>(static_cast<double>(*integer)) : std::nullopt;
}

int sanitizeSpacerHeightPx(const Json& value) {
    // Clamped as a real so that huge integers and reals cannot overflow on the way.
    const auto height = readSpacerHeightPx(value);
    // Clamping before the cast keeps it in int range: 1e300 becomes 35, 3 becomes 5, and 12.5,
    // already rounded to 13, stays 13.
    return height ? static_cast<int>(std::clamp(*height, 5.0, 35.0)) : 20;
}

double sanitizeTemplateOneLineExportHeightPt(std::optional<double> value) {
    // NaN is caught here because std::clamp would return it unchanged: both of its comparisons are
    // false.
    if (!value || std::isnan(*value)) return 35.0;
    return std::clamp(*value, 35.0, 55.0);
}

int sanitizePageArtworkDividerLengthPercent(std::optional<int> value) {
    return value ? std::clamp(*value, 35, 100) : 100;
}

int sanitizePageArtworkPaddingPx(std::optional<int> value) { return value ? std::clamp(*value, 5, 50) : 35; }

}  // namespace sk
