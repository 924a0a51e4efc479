#pragma once

#include <QString>

namespace sk {

// Regular expressions that teachers type into templates (the regex filters of text and number
// fields). They follow ECMAScript rules as far as the engine allows: case-sensitive, searched
// anywhere in the text rather than anchored, "$" only at the very end, \uHHHH escapes.
//
// Templates come from outside (packages, the catalog, sync), so a pattern must never hang the
// program: patterns and texts are capped in length, each search has a step and memory limit,
// and a pattern that does not compile, is too long, or runs into a limit counts as invalid.
// Compiled patterns are cached; every function here is thread-safe.

inline constexpr qsizetype kMaxPatternLength = 1000;       // UTF-16 code units
inline constexpr qsizetype kMaxPatternTextLength = 20000;  // UTF-16 code units

enum class PatternSearch { found, notFound, invalid };

// Whether the pattern compiles (and is within the length cap).
bool isValidPattern(const QString& pattern);

// Searches the text for the pattern. `invalid` when the pattern is invalid, the text is longer
// than the cap, or the search hits its limits.
PatternSearch searchPattern(const QString& pattern, const QString& text);

}  // namespace sk
