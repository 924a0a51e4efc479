/*
 * Collects the texts of one statistics field: three section titles that the configuration may
 * override, and three texts straight from AppTexts.
 */
#include "ui/statistics/statistics_field_labels.h"

#include "domain/schema/statistics/statistics_presentation.h"
#include "ui/texts/app_texts.h"

namespace sk {

StatisticsFieldLabels StatisticsFieldLabels::fromConfig(const StatisticsFieldConfig& config) {
    // The braces fill the struct by position, so this order must follow the declaration of its
    // QString fields.
    return {resolveStatisticsTextOverride(config.summaryTitleOverride, AppTexts::statisticsSummaryTitle()),
            resolveStatisticsTextOverride(config.breakdownTitleOverride, AppTexts::statisticsBreakdownTitle()),
            resolveStatisticsTextOverride(config.chartsTitleOverride, AppTexts::statisticsChartsTitle()),
            AppTexts::statisticsVisualBarChart(),
            AppTexts::statisticsVisualPieChart(),
            AppTexts::statisticsNotConnectedDisplay()};
}

}  // namespace sk
