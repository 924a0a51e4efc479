/*
 * Turns a metric kind or a chart kind into the name shown for it, translating metric names on each
 * call so that asking again after a language change gives the new words.
 */
#include "ui/field_settings/statistics/statistics_settings_texts.h"

#include "ui/texts/app_texts.h"

namespace sk {

QString StatisticsSettingsTexts::metricName(StatisticsSummaryMetricKind kind) {
    using Kind = StatisticsSummaryMetricKind;
    switch (kind) {
    case Kind::total: return tr("Total");
    case Kind::notFilled: return tr("Not Filled");
    case Kind::average: return tr("Average");
    case Kind::majority: return tr("Majority");
    case Kind::minority: return tr("Minority");
    case Kind::minimum: return tr("Minimum");
    case Kind::maximum: return tr("Maximum");
    }
    // Reached only by a value outside the cases above, which then shows as an empty name.
    return {};
}

// Every kind but the pie chart reads as a bar chart.
QString StatisticsSettingsTexts::chartName(StatisticsVisualStyleKind kind) {
    return kind == StatisticsVisualStyleKind::pieChart ? AppTexts::statisticsVisualPieChart()
                                                       : AppTexts::statisticsVisualBarChart();
}

}  // namespace sk
