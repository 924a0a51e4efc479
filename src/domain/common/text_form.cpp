/*
 * Renders JSON values as text, recursing through lists and objects, with reals laid out by
 * realTextForm from their shortest round-trip digits. The result is not JSON: strings are neither
 * quoted nor escaped, so ["a, b"] and ["a", "b"] both give [a, b].
 */
#include "domain/common/text_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace sk {

QString realTextForm(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Zero compares equal to negative zero, so only signbit tells them apart.
    if (value == 0) return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits in the form d.ddde±x, taken apart into digits and exponent.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string scientific(buffer, end);
    const bool negative = scientific.front() == '-';
    const auto ePos = scientific.find('e');
    // For "-1.25e-07" this takes "1.25", which becomes "125" once the point is erased; the
    // exponent is -7.
    std::string digits = scientific.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::stoi(scientific.substr(ePos + 1));

    std::string text = negative ? "-" : "";
    // Plain notation covers magnitudes from 1e-6 up to, but not including, 1e21. Outside it, 1e21
    // gives "1e+21" and 1.5e-7 gives "1.5e-7".
    if (exponent >= 21 || exponent < -6) {
        text += digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        text += exponent >= 0 ? "e+" : "e-";
        text += std::to_string(std::abs(exponent));
    } else {
        const int pointAt = exponent + 1;  // digits before the decimal point
        const int count = static_cast<int>(digits.size());
        if (pointAt <= 0) {
            // 0.00125 has digits "125" and exponent -3, so pointAt is -2 and two zeros follow
            // "0.".
            text += "0." + std::string(-pointAt, '0') + digits;
        } else if (pointAt >= count) {
            // 1500 has digits "15" and pointAt 4, so two zeros are added; the ".0" keeps a whole
            // real distinct from an integer, as "1500.0".
            text += digits + std::string(pointAt - count, '0') + ".0";
        } else {
            // 12.5 has digits "125" and pointAt 2, which splits them into "12" and "5".
            text += digits.substr(0, pointAt) + "." + digits.substr(pointAt);
        }
    }
    return QString::fromLatin1(text);
}

QString textForm(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return QString::fromStdString(value.get_ref<const std::string&>());
        case Json::value_t::number_integer:
            return QString::number(value.get<std::int64_t>());
        // Read as unsigned so that values above INT64_MAX keep their digits.
        case Json::value_t::number_unsigned:
            return QString::number(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return realTextForm(value.get<double>());
        case Json::value_t::boolean:
            return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
        case Json::value_t::array: {
            QStringList items;
            for (const Json& item : value) items.append(textForm(item));
            return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        case Json::value_t::object: {
            QStringList pairs;
            for (const auto& [key, item] : value.items()) {
                pairs.append(QString::fromStdString(key) + QStringLiteral(": ") + textForm(item));
            }
            return QLatin1Char('{') + pairs.join(QStringLiteral(", ")) + QLatin1Char('}');
        }
        case Json::value_t::null:
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    // Null shares this text with binary and discarded values, so callers that treat null as absent
    // must test for it first.
    return QStringLiteral("null");
}

}  // namespace sk
