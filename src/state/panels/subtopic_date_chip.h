#pragma once

#include <QString>

#include <optional>

namespace sk {

// The day with its English ordinal ending: 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st, 22nd.
QString formatOrdinalDay(int day);

// The text of a subtopic's date chip: none when `dateText` is missing, blank or no ISO-8601 time.
// For an English locale name ("en", "en_US") the ordinal day and the full month name ("1st
// March"); otherwise the locale's "d MMMM" ("1 Mac" in Malay).
std::optional<QString> subtopicDateChipText(const std::optional<QString>& dateText, const QString& localeName);

}  // namespace sk
