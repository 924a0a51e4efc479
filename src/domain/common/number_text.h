#pragma once

#include "domain/common/json.h"

#include <QStringView>

#include <cstdint>
#include <optional>

namespace sk {

// Readers of numbers typed or stored as text. Each trims the text first (Unicode white space).
// None of them ever yields a not-a-number or an infinity: "NaN", "Infinity" and texts whose
// value overflows a double read as no number, so no stored value becomes non-finite.

// An optional sign, then decimal digits, or hexadecimal digits after "0x" or "0X"; the value
// must fit 64 bits. "2.5" is no integer.
std::optional<std::int64_t> readIntegerText(QStringView text);

// An optional sign, digits with an optional fraction (".5" and "5." included), and an optional
// exponent ("1e3"). No hexadecimal.
std::optional<double> readRealText(QStringView text);

// An integer text as a JSON integer, failing that a real text as a JSON real; none otherwise.
// A decimal integer too large for 64 bits reads as a real.
std::optional<Json> readNumberText(QStringView text);

}  // namespace sk
