/*
 * Small lookups that settle which students, rows, names and date labels an export shows.
 */
#include "application/transit/export/transit_table_export_input.h"

#include "core/time/timestamp.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace sk {

QList<Student> studentsBySortOrder(QList<Student> students) {
    std::stable_sort(students.begin(), students.end(),
                     [](const Student& a, const Student& b) { return a.sortOrder < b.sortOrder; });
    return students;
}

const TransitStudentRow* exportedRowOf(const std::optional<TransitSheet>& sheet, const QString& studentId) {
    if (!sheet) return nullptr;
    // The returned pointer refers into the sheet's own rows, so it is valid only while that sheet
    // lives and its rows stay unchanged.
    const auto row = sheet->rows.constFind(studentId);
    return row == sheet->rows.cend() ? nullptr : &row.value();
}

QString exportedClassName(const TransitTable& table, const QString& className) {
    // Only an absent override falls back; one that is present but empty gives an empty name.
    return table.exportClassName.value_or(className);
}

QString exportedSubjectName(const TransitTable& table) { return table.exportSubjectName.value_or(table.subjectName); }

QString transitSubtopicDateLabel(const std::optional<QString>& tarikDate, const QTimeZone& localZone) {
    if (!tarikDate || tarikDate->isEmpty()) return {};
    const std::optional<Timestamp> time = Timestamp::parseIso8601(*tarikDate);
    if (!time) return *tarikDate;
    // The day is taken after conversion to the zone: 2024-03-07T20:00:00Z reads as "8/3" at UTC+8.
    return QDateTime::fromMSecsSinceEpoch(time->millisecondsSinceEpoch(), localZone).toString(QStringLiteral("d/M"));
}

}  // namespace sk
