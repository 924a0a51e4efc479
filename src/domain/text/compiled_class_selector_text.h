#pragma once

#include <QString>

#include <optional>

namespace sk {

// The records compiler shows each earlier answer of a student in a narrow cell.

// "-" for an absent or blank text; otherwise the text cut by
// truncateCompiledClassSelectorStudentValue, untrimmed.
QString formatCompiledClassSelectorStudentDisplayValue(const std::optional<QString>& text);

// The first five user-perceived characters of the text (a whole emoji or accented letter is
// one; leading blanks count), or the whole text when it is shorter; absent gives "".
QString truncateCompiledClassSelectorStudentValue(const std::optional<QString>& text);

}  // namespace sk
