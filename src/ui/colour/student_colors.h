#pragma once

#include "domain/entities/class_group.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The colour of generateStudentDefaultColorValue.
QColor generateStudentDefaultColor(const QString& classScopeId, const QString& displayName,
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
