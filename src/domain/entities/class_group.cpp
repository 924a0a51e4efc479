/*
 * Builds the one-line text forms of a class and a student, with flags spelled out as true or
 * false.
 */
#include "domain/entities/class_group.h"

namespace sk {
namespace {

QString flagText(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace

QString toText(const ClassGroup& group) {
    // The multi-argument arg() fills every placeholder in one pass, so a name that itself contains
    // "%3" is left as it is.
    return QStringLiteral("ClassGroup(id: %1, name: %2, archived: %3, isActive: %4, isPinned: %5)")
        .arg(group.id, group.name, flagText(group.archived), flagText(group.isActive),
             flagText(group.isPinned));
}

QString toText(const Student& student) {
    return QStringLiteral(
               "Student(id: %1, displayName: %2, classGroupId: %3, isPinned: %4, isActive: %5, "
               "sortOrder: %6)")
        .arg(student.id, student.displayName, student.classGroupId, flagText(student.isPinned),
             flagText(student.isActive), QString::number(student.sortOrder));
}

}  // namespace sk
