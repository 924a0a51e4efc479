#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <variant>

namespace sk {

// A student code read as a number: a whole number when it fits 64 bits, else a floating-point one.
using StudentCodeNumber = std::variant<std::int64_t, double>;

// Reads a code as a number by this grammar alone (no locale, no white space):
//   integer   [+-]? digits  |  [+-]? "0x" hexdigits  ("0X" too; a value beyond 64 bits is a double)
//   real      [+-]? (digits ["." digits?] | "." digits) ([eE] [+-]? digits)?
//   special   [+-]? ("NaN" | "Infinity")
// A real beyond the range of a double reads as an infinity, one below it as a zero, both with
// the sign. None for every other text, the empty one included.
std::optional<StudentCodeNumber> readStudentCodeNumber(QStringView code);

// The one order of student codes, shared by the class selector's table and the class page's
// students tab: negative when code a goes before code b, zero when they tie, positive otherwise.
// It is a strict weak order (sorting by `compareStudentCodes(a, b) < 0` is well defined).
//
// Codes are trimmed first; a blank or absent code goes after every other and ties with another
// blank. Codes that read as numbers (readStudentCodeNumber) come before the others and compare by
// exact value, whole numbers against floating-point ones included ("007" ties with "7"; NaN above
// every number and tied with NaN; -0.0 below 0 and 0.0). The others compare as lower-cased text,
// UTF-16 code unit by code unit ("abc" before "ABD"). Descending order passes the codes the other
// way round, so it is the exact reverse: blanks first, then text, then numbers from the highest.
int compareStudentCodes(const std::optional<QString>& a, const std::optional<QString>& b);

}  // namespace sk
