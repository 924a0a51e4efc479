#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// What the transit table service writes into every new table and sheet, and into a sheet whose
// shared values it rewrites.
inline constexpr std::int64_t kTransitTableSchemaVersion = 1;
inline constexpr std::int64_t kTransitSheetSchemaVersion = 3;

// A table code as typed, trimmed and upper-cased: empty, or at most 3 of "A"-"Z", "0"-"9" and
// "-"; none for any other.
std::optional<QString> checkedTransitTableCode(const QString& typed);

// The text trimmed; none for none or a blank text.
std::optional<QString> nonBlankTrimmed(const std::optional<QString>& text);

// "<year>-<month>-<day>" and "<hour>:<minute>" (24-hour) of a moment in local time, month, day,
// hour and minute of two digits: what a new subtopic column is dated with.
QString localDateText(std::int64_t millisecondsSinceEpoch);
QString localClockText(std::int64_t millisecondsSinceEpoch);

}  // namespace sk
