#pragma once

#include "domain/common/json.h"

#include <QString>

namespace sk {

// The text form of a real: the shortest decimal that reads back to the same value, always with
// a fractional part ("5.0", "0.5"), in exponent form from 1e21 up and below 1e-6 in magnitude
// ("1e+21", "1.5e-7"). Not-a-number and the infinities give "NaN", "Infinity", "-Infinity".
QString realTextForm(double value);

// The text form of any JSON-like value: a text unchanged, an integer in decimal, a real as
// realTextForm, "true" or "false", a list as "[a, b]", a map as "{key: value}" in key order,
// and an absent value (JSON null) as "null".
QString textForm(const Json& value);

}  // namespace sk
