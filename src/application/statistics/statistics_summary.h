#pragma once

#include "application/statistics/statistics_answer_tally.h"
#include "application/statistics/statistics_render_model.h"
#include "domain/entities/form_field_type.h"
#include "domain/schema/statistics/statistics_field_config.h"

#include <QList>

namespace sk {

// What a statistics field shows of counted answers, by its configuration.

// One display per configured metric, in order, that is enabled and shown for the slot type
// (supportedStatisticsMetricsForSourceType). Values: total the row count; not filled; the
// average of the numeric values (attendance as a percentage, a slider as the number, a dropdown
// or star choice as the nearest answer with the number in brackets); majority and minority the
// labels of the answers given most or least often (joined with " / "); minimum and maximum the
// smallest and largest numbers (as an answer's label where one has that number). "-" where
// there is nothing to show. A blank label override gives the metric's English name.
QList<StatisticsMetricDisplay> statisticsMetricDisplays(const StatisticsFieldConfig& config,
                                                        ClassSelectorFieldType type, int totalCount,
                                                        const StatisticsAnswerTally& tally);

// One row per enabled breakdown item, in order: a not-filled row counts the rows without an
// answer (labelled "Not Filled" and coloured 0xFF78909C unless the item says otherwise); a
// source-value row counts its answer, with the answer's label and colour unless the item has
// its own. A row whose answer the source no longer offers is left out.
QList<StatisticsBreakdownDisplay> statisticsBreakdownDisplays(const StatisticsFieldConfig& config,
                                                              const StatisticsAnswerTally& tally);

// One chart per enabled visual style, in order, with an entry per breakdown row: its count, or
// with showPercentage its share of the sum of all rows (0 while that sum is 0); its colour the
// chart's override for the row, else the row's.
QList<StatisticsVisualDisplay> statisticsVisualDisplays(const StatisticsFieldConfig& config,
                                                        const QList<StatisticsBreakdownDisplay>& breakdown);

}  // namespace sk
