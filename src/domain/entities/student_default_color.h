#pragma once

#include <QString>

#include <cstdint>

namespace sk {

// A student's default colour is derived, not drawn, so that it is the same on every device and
// after every restore: from the class it belongs to, its name and its place in the roster. The
// derivation is part of stored data (the data layer back-fills it); it must never change.

// The name as the seed uses it: trimmed, lower-cased, runs of white space made one blank;
// "_" when nothing is left. "  Ali  BIN Abu " gives "ali bin abu".
QString normalizeStudentColorSeedDisplayName(const QString& displayName);

// The ARGB32 value (always opaque) of the colour made from the SHA-256 of
// "<class scope id>|<normalised name>|<position>": hue from the first two digest bytes,
// saturation 0.58..0.72 and lightness 0.46..0.58 from the next two.
std::uint32_t generateStudentDefaultColorValue(const QString& classScopeId, const QString& displayName,
                                               std::int64_t rosterPosition);

}  // namespace sk
