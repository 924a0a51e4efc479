#pragma once

#include "domain/entities/class_group.h"
#include "domain/entities/records_compiler_payload.h"
#include "domain/entities/transit/transit_sheet.h"
#include "domain/entities/transit/transit_table.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace sk {

// What a student's subtopic cell shows in a TP column's compiled records: the row's value when the
// row has the subtopic (absent counting as empty), else the subtopic's seeded full-form value,
// else the table's default subtopic value; then the symbol of the option it names in the table's
// subtopic star choices, or the value itself when it names none.
QString symbolizedSubtopicCellValue(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                    const QString& studentId, const TransitSubtopic& subtopic);

// A TP column's compiled records: one per subtopic of its page (the first 9 by order, as given),
// with the table's update time, the subtopic's trimmed label and its date (none when it reads as
// no time), every student's symbolized value and whether it is not blank, under the table
// language's "STANDARD LESSON" and "DATE" headers.
ClassSelectorRecordsCompilerPayload buildTpRecordsCompilerPayload(
    const TransitTable& table, const std::optional<TransitSheet>& sheet, const std::vector<Student>& students,
    const QList<TransitSubtopic>& pageSubtopics);
// The same payload as `buildTpRecordsCompilerPayload(...).toMap()` gives, written as its cells are
// found without keeping them first.
Json buildTpRecordsCompilerPayloadJson(const TransitTable& table, const std::optional<TransitSheet>& sheet,
                                       const std::vector<Student>& students,
                                       const QList<TransitSubtopic>& pageSubtopics);

}  // namespace sk
