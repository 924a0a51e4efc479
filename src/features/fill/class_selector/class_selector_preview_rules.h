#pragma once

#include "domain/common/json.h"
#include "domain/entities/class_group.h"
#include "domain/entities/records_compiler_payload.h"
#include "domain/schema/class_selector/class_selector_config.h"

#include <QColor>
#include <QList>
#include <QString>

namespace sk {

// What a class selector's builder preview shows in place of a real class, and the rules of its
// made-up answers. Pure.

// The made-up class: "preview-class", "Sample Class".
QString classSelectorPreviewClassId();
QString classSelectorPreviewClassName();

// The five made-up students, always the same, in this order: ids "preview-student-0" to
// "preview-student-4"; "First Student Name", "Second Student Name", "Third Student Name", "Fourth
// Student Name", "Fifth And The Last Student Name"; codes "5", "2", "3", "1", "4"; red, green,
// orange, purple and teal; in the class "preview-class", active, made at the start of 1 January
// 2024 (local time).
QList<Student> classSelectorPreviewStudents();
QColor classSelectorPreviewStudentColor(int position);

// The preview's answers brought in line with the configuration, student by student: a text slot
// keeps a text answer and otherwise takes the default when it is a text (else has none); every
// other slot takes its answer in the slot's form, falling back to the default, then to the type's
// empty answer. `values` maps student ids to answers.
Json ensureClassSelectorPreviewValues(const ClassSelectorFieldConfig& config, Json values);

// How many stars the static older table shows for a rating slot's "maxRating": the whole number
// (5 when absent or not a number) held to 2..10, and at most 5 of them.
int classSelectorPreviewStarCount(const Json& maxRating);

// The two made-up compiled records of a records compiler, the first `maxRecords` of them: record
// 1 ("preview-record-1", saved 2 October 2024 at local midnight, custom label "Unit 1" with custom
// labels) with "A" for the student whose id ends in 0, "B+" for 1 and "OK" for the others; record
// 2 ("preview-record-2", 14 November 2024, "Final") with "NS" for 2 and "A-" for the others; both
// of the record type the source form's trimmed title gives, else "Quiz".
ClassSelectorRecordsCompilerPayload classSelectorPreviewCompilerPayload(const ClassSelectorRecordsCompilerConfig& config);

}  // namespace sk
