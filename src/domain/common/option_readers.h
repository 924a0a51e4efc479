#pragma once

#include "domain/common/json.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sk {

// Lenient readers of loosely typed option values (field options, class selector settings and
// the small JSON documents of the form schema). Each takes any JSON value (null standing for
// absent) and gives a typed value or nothing; none of them fails. Texts are trimmed with
// trimUnicode, numbers in texts read with number_text.h, so no reader yields a non-finite
// number.

// The value's text form, trimmed; none when the value is absent or the text is empty.
std::optional<QString> trimmedString(const Json& value);

// A finite number unchanged (integer or real, as given); otherwise the trimmed text read as
// an integer (decimal or 0x hexadecimal), failing that as a real. The result is always a
// JSON integer or real.
std::optional<Json> asNum(const Json& value);

// A finite real unchanged, an integer as a real; otherwise the trimmed text read as a real
// ("12" and "1e3" included, hexadecimal not).
std::optional<double> asDouble(const Json& value);

// An integer unchanged; a finite real truncated toward zero (beyond 64 bits, the nearest
// 64-bit value); otherwise the trimmed text read as an integer: "0x1F" gives 31, "2.5" none.
std::optional<std::int64_t> asInt(const Json& value);

// True only for the boolean true: a text "true" or the number 1 is not.
bool isTrueBoolean(const Json& value);

// A boolean unchanged; otherwise the trimmed text, in any letter case, "true" or "false". The
// number 1 is no boolean.
std::optional<bool> asBool(const Json& value);

// For a list: each item's text form (an absent item gives "null"), trimmed, leaving out empty
// texts and repeats (exact comparison; the first one stays), in the order given. Any other
// value gives an empty list.
QStringList asStringList(const Json& value);

// Every stored choice list ("choices", group item snapshots) reads with the same rule.
inline QStringList normalizedChoices(const Json& value) { return asStringList(value); }

// The optional-text reader of the records compiler configuration, of revision records and of
// the schema checks: the same rule as trimmedString.
inline std::optional<QString> normalizeClassSelectorRecordsCompilerSelection(const Json& value) {
    return trimmedString(value);
}

// How many earlier records the records compiler shows: a number truncated, a text read as an
// integer; 3 when nothing reads; always within 1..9.
int normalizeClassSelectorRecordsCompilerMaxRecords(const Json& value);

// A 32-bit ARGB colour. A number is truncated and must lie in 0..0xFFFFFFFF. A text is trimmed,
// loses one leading "#" and then one "0x" or "0X", gets "FF" in front when exactly six
// characters remain (full opacity), and is read as hexadecimal within the same range. None
// otherwise ("red", -1, 4294967296).
std::optional<std::uint32_t> normalizeClassSelectorColorValue(const Json& value);

}  // namespace sk
