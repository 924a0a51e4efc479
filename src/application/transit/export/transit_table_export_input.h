#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace sk {

// What one export of a transit table is made of, as its caller resolved it.
struct TransitTableExportInput {
    QString className;                    // the display name of the table's class
    QMap<QString, QString> headerLabels;  // header key ("header.tp") -> label; the PDF's only
    std::optional<TransitSheet> sheet;    // none: every cell empty
    QList<Student> students;              // those that take part, in any order
    TransitTable table;

    bool operator==(const TransitTableExportInput&) const = default;
};

// The students by ascending `sortOrder` (equal orders keep their order).
QList<Student> studentsBySortOrder(QList<Student> students);

// The row of `studentId`, or null when the sheet is missing or has none.
const TransitStudentRow* exportedRowOf(const std::optional<TransitSheet>& sheet, const QString& studentId);

// Names chosen for the exports over the table's own: the class (`exportClassName`, else the given
// class name), the subject (`exportSubjectName`, else `subjectName`); untrimmed.
QString exportedClassName(const TransitTable& table, const QString& className);
QString exportedSubjectName(const TransitTable& table);

// A subtopic's date as the exports print it: empty without a date; "d/M" of a text that reads as
// an ISO-8601 date or time, in `localZone` (7/3 for 7 March); any other text as stored.
QString transitSubtopicDateLabel(const std::optional<QString>& tarikDate, const QTimeZone& localZone);

}  // namespace sk
