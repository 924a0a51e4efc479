/*
 * Picks a student's colour by trying the sources in order of precedence, from a chosen colour down
 * to a generated one. The entity version unpacks a student and leaves the choice to
 * resolveStudentColor.
 */
#include "ui/colour/student_colors.h"

#include "domain/entities/student_default_color.h"
#include "ui/colour/color_palettes.h"
#include "ui/colour/color_values.h"

namespace sk {

QColor generateStudentDefaultColor(const QString& classScopeId, const QString& displayName,
                                   std::int64_t rosterPosition) {
    return colorFromArgb32(generateStudentDefaultColorValue(classScopeId, displayName, rosterPosition));
}

QColor resolveStudentColor(const std::optional<QString>& classScopeId, const QString& displayName,
                           const QColor& explicitColor, std::optional<std::int64_t> rosterPosition,
                           const QString& fallbackSeed, std::optional<std::int64_t> defaultColorValue) {
    if (explicitColor.isValid()) return explicitColor;
    // Tests presence, not value: a stored 0 is returned as transparent black.
    if (defaultColorValue) return colorFromArgb32(defaultColorValue);
    // The generator needs both values, and they are dereferenced below.
    if (!classScopeId || !rosterPosition) return getConsistentColor(fallbackSeed);
    return generateStudentDefaultColor(*classScopeId, displayName, *rosterPosition);
}

QColor resolveStudentDisplayColor(const Student& student) {
    // An unset student colour becomes an invalid QColor, which lets the later sources apply.
    return resolveStudentColor(student.classGroupId, student.displayName, colorFromArgb32(student.color),
                               student.sortOrder, student.id, student.defaultColorValue);
}

}  // namespace sk
