/*
 * Parses numbers out of text by two grammars, integer and real, which readNumberText combines.
 * Both readers trim the text and check its characters themselves before handing it to a conversion
 * routine, so that routine's own leniency never widens what is accepted. Text that does not fit
 * gives an empty optional.
 */
#include "domain/common/number_text.h"

#include "domain/common/unicode_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace sk {
namespace {

// ASCII digits only; QChar::isDigit would also take digits of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

qsizetype skipDigits(const QString& text, qsizetype at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

}  // namespace

std::optional<std::int64_t> readIntegerText(QStringView text) {
    const QString trimmed = trimUnicode(text);
    qsizetype at = 0;
    const bool negative = trimmed.startsWith(QLatin1Char('-'));
    if (negative || trimmed.startsWith(QLatin1Char('+'))) ++at;
    int base = 10;
    if (trimmed.mid(at, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        at += 2;
    }
    const QString body = trimmed.mid(at);
    // A lone sign or a bare "0x" ends here.
    if (body.isEmpty()) return std::nullopt;
    for (const QChar c : body) {
        if (!(isDigit(c) || (base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))) return std::nullopt;
    }
    bool ok = false;
    // The sign is kept apart and the magnitude read unsigned, because that of INT64_MIN is 2^63,
    // one more than a signed 64-bit integer can hold.
    const qulonglong magnitude = body.toULongLong(&ok, base);
    if (!ok) return std::nullopt;
    constexpr qulonglong maxPositive = static_cast<qulonglong>(INT64_MAX);
    if (negative) {
        if (magnitude > maxPositive + 1) return std::nullopt;
        // Negating 2^63 as a signed value would overflow, so INT64_MIN is returned directly.
        return magnitude == maxPositive + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > maxPositive) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> readRealText(QStringView text) {
    const QString trimmed = trimUnicode(text);
    qsizetype at = 0;
    if (trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QLatin1Char('+'))) ++at;
    const qsizetype mantissaStart = at;
    at = skipDigits(trimmed, at);
    qsizetype digitCount = at - mantissaStart;
    if (at < trimmed.size() && trimmed[at] == QLatin1Char('.')) {
        const qsizetype fractionStart = at + 1;
        at = skipDigits(trimmed, fractionStart);
        digitCount += at - fractionStart;
    }
    // One digit on either side of the point is enough; "." and "e3" have none.
    if (digitCount == 0) return std::nullopt;
    if (at < trimmed.size() && (trimmed[at] == QLatin1Char('e') || trimmed[at] == QLatin1Char('E'))) {
        qsizetype exponentStart = at + 1;
        if (exponentStart < trimmed.size() &&
            (trimmed[exponentStart] == QLatin1Char('-') || trimmed[exponentStart] == QLatin1Char('+'))) {
            ++exponentStart;
        }
        at = skipDigits(trimmed, exponentStart);
        // "1e" and "1e+" lack exponent digits.
        if (at == exponentStart) return std::nullopt;
    }
    if (at != trimmed.size()) return std::nullopt;

    // from_chars takes no leading '+' and is independent of the locale.
    const std::string latin = trimmed.mid(trimmed.startsWith(QLatin1Char('+')) ? 1 : 0).toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(latin.data(), latin.data() + latin.size(), value);
    if (error != std::errc() || end != latin.data() + latin.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<Json> readNumberText(QStringView text) {
    // The order decides the JSON kind: "12" fits both grammars and becomes an integer, while
    // "9223372036854775808" exceeds the integer range and becomes a real.
    if (const auto integer = readIntegerText(text)) return Json(*integer);
    if (const auto real = readRealText(text)) return Json(*real);
    return std::nullopt;
}

}  // namespace sk
