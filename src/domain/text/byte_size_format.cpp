/*
 * Turns a byte count into a short size text: counts below 1,024 stay whole bytes, larger ones are
 * divided by the largest unit they fill and rounded to one decimal.
 */
#include "domain/text/byte_size_format.h"

#include <array>
#include <cmath>

namespace sk {
namespace {

// Halves round up, whatever printf's rounding of the nearest binary value would give.
QString oneDecimal(double value) {
    const double tenths = std::floor(value * 10.0 + 0.5);
    return QString::number(tenths / 10.0, 'f', 1);
}

}  // namespace

QString formatByteSize(std::int64_t byteLength) {
    constexpr std::int64_t kKilo = 1024;
    if (byteLength < kKilo) return QString::number(byteLength) + QStringLiteral(" B");
    constexpr std::array<const char*, 3> kUnits{" KB", " MB", " GB"};
    std::int64_t unit = kKilo;
    std::size_t index = 0;
    // The unit is settled before rounding, so 1,048,575 bytes stay in KB; the index stops at GB,
    // whose number then simply grows.
    while (index + 1 < kUnits.size() && byteLength >= unit * kKilo) {
        unit *= kKilo;
        ++index;
    }
    return oneDecimal(static_cast<double>(byteLength) / static_cast<double>(unit)) +
           QString::fromLatin1(kUnits[index]);
}

}  // namespace sk
