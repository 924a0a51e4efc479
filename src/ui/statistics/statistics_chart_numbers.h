#pragma once

#include "application/statistics/statistics_render_model.h"

#include <QString>

namespace sk {

// The numbers a statistics chart shows and the scale of its bars; plain functions.

// A chart value as text: the whole number when the value is within 0.05 of it (2.98 and 3.0 give
// "3", 0.02 gives "0"), else one decimal (2.9, 66.7, 12.5); halves are rounded away from zero.
QString formatChartNumber(double value);

// The value as formatChartNumber writes it, followed by "%" for a chart of percentages.
QString formatChartDisplayValue(bool showPercentage, double value);

// The value axis of a bar chart: from 0 to `top`, a grid line and a label every `step`.
struct StatisticsBarScale {
    double top = 1;
    double step = 1;

    bool operator==(const StatisticsBarScale&) const = default;
};

// With m the largest entry (at least 0): the step is m / 4 rounded up, at least 1, and the axis
// runs to m + 1, or to 1 when every entry is 0.
StatisticsBarScale statisticsBarScale(const QList<StatisticsChartEntry>& entries);

}  // namespace sk
