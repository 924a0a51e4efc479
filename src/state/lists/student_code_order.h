#pragma once

#include <QString>

#include <optional>

namespace sk {

// The one order of student codes, shared by the class selector's table and the class page's
// students tab (sorting by "ID"): negative when code a goes before code b, zero when they tie,
// positive otherwise. Codes are trimmed first; a blank or absent code goes after every other and
// ties with another blank. Codes that read as numbers (an integer, optionally signed, decimal or
// "0x" hexadecimal; a decimal number with a fraction or an exponent; "NaN" or "Infinity") come
// before the others and compare by value (NaN above every number, -0.0 below 0.0); the others
// compare as lower-cased text, code unit by code unit. Descending order passes the codes the other
// way round, so it is the exact reverse.
int compareStudentCodes(const std::optional<QString>& a, const std::optional<QString>& b);

}  // namespace sk
