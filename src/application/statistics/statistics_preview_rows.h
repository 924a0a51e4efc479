#pragma once

#include "application/statistics/statistics_record_rows.h"
#include "domain/schema/class_selector/class_selector_config.h"

namespace sk {

// Six sample students, "preview-student-0" to "preview-student-5", so that the form builder can
// show what a statistics field will look like. Students 0 to 4 answer the source (its
// class-selector view) with sample answers; student 5 does not answer. Sample answers, i being
// the student's index: attendance checked for even i; the i-th dropdown choice, star choice or
// slider step, counting round; the first (i mod n) + 1 of the n non-blank multi-checkbox choices.
// A source without choices gives no answers (an empty list for a multi-checkbox). No student
// carries an input state, so only answers that count on their own are filled.
StatisticsRecordRows statisticsPreviewRows(const ClassSelectorFieldConfig& source);

}  // namespace sk
