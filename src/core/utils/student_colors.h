#pragma once

#include "domain/entities/class_group.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// A student's default colour is derived, not drawn, so that it is the same on every device and
// after every restore: from the class it belongs to, its name and its place in the roster. The
// derivation is part of stored data (the data layer back-fills it); it must never change.

// The name as the seed uses it: trimmed, lower-cased, runs of white space made one blank;
// "_" when nothing is left. "  Ali  BIN Abu " gives "ali bin abu".
QString normalizeStudentColorSeedDisplayName(const QString& displayName);

// An opaque colour from the SHA-256 of "<class scope id>|<normalised name>|<position>": hue from
// the first two digest bytes, saturation 0.58..0.72 and lightness 0.46..0.58 from the next two.
QColor generateStudentDefaultColor(const QString& classScopeId, const QString& displayName,
                                   std::int64_t rosterPosition);
std::uint32_t generateStudentDefaultColorValue(const QString& classScopeId, const QString& displayName,
                                               std::int64_t rosterPosition);

// The colour a student is shown in: the explicit colour when valid; else its stored default
// colour value; else, when the class or the roster position is unknown, the consistent colour
// of the fallback seed (the student's id); else the generated default colour.
QColor resolveStudentColor(const std::optional<QString>& classScopeId, const QString& displayName,
                           const QColor& explicitColor, std::optional<std::int64_t> rosterPosition,
                           const QString& fallbackSeed,
                           std::optional<std::int64_t> defaultColorValue = std::nullopt);

// resolveStudentColor of the student's class, name, chosen colour, sort order, id and stored
// default colour.
QColor resolveStudentDisplayColor(const Student& student);

}  // namespace sk
