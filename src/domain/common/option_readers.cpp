/*
 * Converts loosely typed JSON values into typed options. The number readers share one path: a JSON
 * number is used directly, and anything else becomes text through trimmedString and goes to a
 * parser, where a boolean or a list fails to read. The record count and the colour are stricter
 * and take only numbers and strings. Unusable input gives an empty optional, an empty list or a
 * default.
 */
#include "domain/common/option_readers.h"

#include "domain/common/number_text.h"
#include "domain/common/text_form.h"
#include "domain/common/unicode_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sk {
namespace {

bool isFiniteNumber(const Json& value) {
    return value.is_number() && (!value.is_number_float() || std::isfinite(value.get<double>()));
}

// A real cut toward zero, held to the 64-bit range; none when not finite.
std::optional<std::int64_t> truncated(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // INT64_MAX has no exact double, so the upper test is >= 2^63. The lower bound -2^63 is exact
    // and fits, hence the strict <. Together they keep the cast in range; outside it the behaviour
    // would be undefined.
    constexpr double limit = 9223372036854775808.0;  // 2^63
    const double cut = std::trunc(value);
    if (cut >= limit) return std::numeric_limits<std::int64_t>::max();
    if (cut < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(cut);
}

std::optional<std::int64_t> integerOf(const Json& number) {
    // Must come first, since is_number_integer is also true for unsigned values: 2^63 would then
    // turn negative instead of being held to INT64_MAX.
    if (number.is_number_unsigned()) {
        return static_cast<std::int64_t>(
            std::min<std::uint64_t>(number.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max()));
    }
    if (number.is_number_integer()) return number.get<std::int64_t>();
    return truncated(number.get<double>());
}

}  // namespace

std::optional<QString> trimmedString(const Json& value) {
    // Tested before the text form, which for null is the non-empty text "null".
    if (value.is_null()) return std::nullopt;
    QString text = trimUnicode(textForm(value));
    if (text.isEmpty()) return std::nullopt;
    return text;
}

std::optional<Json> asNum(const Json& value) {
    if (value.is_number()) return isFiniteNumber(value) ? std::optional<Json>(value) : std::nullopt;
    const auto text = trimmedString(value);
    return text ? readNumberText(*text) : std::nullopt;
}

std::optional<double> asDouble(const Json& value) {
    if (value.is_number())
        return isFiniteNumber(value) ? std::optional<double>(value.get<double>()) : std::nullopt;
    const auto text = trimmedString(value);
    return text ? readRealText(*text) : std::nullopt;
}

std::optional<std::int64_t> asInt(const Json& value) {
    if (value.is_number()) return integerOf(value);
    const auto text = trimmedString(value);
    return text ? readIntegerText(*text) : std::nullopt;
}

bool isTrueBoolean(const Json& value) { return value.is_boolean() && value.get<bool>(); }

std::optional<bool> asBool(const Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    const auto text = trimmedString(value);
    if (!text) return std::nullopt;
    if (text->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (text->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

QStringList asStringList(const Json& value) {
    QStringList texts;
    if (!value.is_array()) return texts;
    for (const Json& item : value) {
        const QString text = trimUnicode(textForm(item));
        // Compared after trimming and across kinds: ["a", " a ", 1, "1"] gives "a" and "1".
        if (!text.isEmpty() && !texts.contains(text)) texts.append(text);
    }
    return texts;
}

int normalizeClassSelectorRecordsCompilerMaxRecords(const Json& value) {
    std::optional<std::int64_t> count;
    if (value.is_number()) {
        count = integerOf(value);
    } else if (value.is_string()) {
        count = readIntegerText(textForm(value));
    }
    // Clamped while still 64 bits wide, so 4294967297 gives 9; narrowing first could wrap it to 1.
    return static_cast<int>(std::clamp<std::int64_t>(count.value_or(3), 1, 9));
}

std::optional<std::uint32_t> normalizeClassSelectorColorValue(const Json& value) {
    constexpr std::int64_t maxColor = 0xFFFFFFFF;
    if (value.is_number()) {
        const auto number = integerOf(value);
        // The range applies after truncation, so -0.5 becomes 0 and passes.
        if (!number || *number < 0 || *number > maxColor) return std::nullopt;
        return static_cast<std::uint32_t>(*number);
    }
    if (!value.is_string()) return std::nullopt;
    QString text = trimUnicode(textForm(value));
    if (text.startsWith(QLatin1Char('#'))) text.remove(0, 1);
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) text.remove(0, 2);
    // For "#0x12ab34" both prefixes are gone by now, and "12ab34" becomes "FF12ab34", read as
    // 0xFF12AB34.
    if (text.size() == 6) text.prepend(QLatin1String("FF"));
    if (text.isEmpty()) return std::nullopt;
    // The prefix selects hexadecimal even for texts of digits alone, and a sign behind it is
    // rejected: "-1" becomes "0x-1", which does not read.
    const auto color = readIntegerText(QStringLiteral("0x") + text);
    if (!color || *color < 0 || *color > maxColor) return std::nullopt;
    return static_cast<std::uint32_t>(*color);
}

}  // namespace sk
