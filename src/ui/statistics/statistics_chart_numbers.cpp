/*
 * Rounds chart values into short texts and derives a bar axis from the largest entry.
 */
#include "ui/statistics/statistics_chart_numbers.h"

#include <algorithm>
#include <cmath>

namespace sk {

QString formatChartNumber(double value) {
    const double whole = std::round(value);
    if (value - whole == 0 || std::abs(value - whole) < 0.05) return QString::number(static_cast<qint64>(whole));
    return QString::number(value, 'f', 1);
}

QString formatChartDisplayValue(bool showPercentage, double value) {
    return formatChartNumber(value) + (showPercentage ? QStringLiteral("%") : QString());
}

StatisticsBarScale statisticsBarScale(const QList<StatisticsChartEntry>& entries) {
    double largest = 0;
    for (const StatisticsChartEntry& entry : entries) largest = std::max(largest, entry.value);
    // A largest entry of 10 gives a top of 11 and a step of ceil(2.5) = 3; the minimum of 1 keeps
    // the step above 0.
    return {largest > 0 ? largest + 1 : 1, std::max(1.0, std::ceil(largest / 4))};
}

}  // namespace sk
