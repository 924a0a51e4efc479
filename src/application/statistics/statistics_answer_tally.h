#pragma once

#include "application/statistics/statistics_record_rows.h"
#include "domain/schema/class_selector/class_selector_config.h"
#include "domain/schema/statistics/statistics_sources.h"

#include <QList>
#include <QString>

namespace sk {

// One countable answer of a statistics source and how many rows gave it.
struct StatisticsAnswerCount {
    StatisticsSourceOption answer;
    int count = 0;
};

// The answers of the rows to one source, counted.
struct StatisticsAnswerTally {
    QList<StatisticsAnswerCount> answers;  // every countable answer, in source order
    // One number per counted answer that has one (a slider's off-step values included), for
    // averages and extremes; multi-checkbox answers add none.
    QList<double> numericValues;
    int filledCount = 0;
    int notFilledCount = 0;
};

// Counts each row's "field" answer to the source (its class-selector view) in row order. A row
// without an answer (hasClassSelectorStudentAnswer, touched as its input state for
// sourceFieldId says) counts as not filled; any other row as filled, its answer normalised with
// the source's default and counted under its key: attendance under "true" or "false", a choice
// or star choice under its text, a slider value under its number text, each distinct
// multi-checkbox item once. An answer whose key the source does not offer is counted nowhere,
// though a slider value still adds its number.
StatisticsAnswerTally tallyStatisticsAnswers(const ClassSelectorFieldConfig& source,
                                             const QString& sourceFieldId, const StatisticsRecordRows& rows);

}  // namespace sk
