/*
 * Checks how statistics are presented: the summary metrics offered for a source type, the fallback
 * for a text override, and the title of a chart. The tests call the functions directly and share
 * no state, so their order doesn't matter.
 */
#include "domain/schema/statistics/statistics_presentation.h"

#include <gtest/gtest.h>

namespace sk {
namespace statistics_presentation_test {
namespace {

using Kind = StatisticsSummaryMetricKind;
using Type = ClassSelectorFieldType;

TEST(StatisticsPresentation, MetricsEachSourceTypeSupports) {
    const QList<Kind> all = {Kind::total,    Kind::notFilled, Kind::average, Kind::majority,
                             Kind::minority, Kind::minimum,   Kind::maximum};
    // A field without a known source type supports no metric, so its row expects an empty list and
    // not a failure.
    const struct {
        std::optional<Type> type;
        QList<Kind> metrics;
    } rows[] = {
        {Type::attendance, {Kind::total, Kind::notFilled, Kind::average, Kind::majority, Kind::minority}},
        {Type::dropdown, all},
        {Type::starChoices, all},
        {Type::slider, all},
        {Type::multiCheckbox, {Kind::total, Kind::notFilled, Kind::majority, Kind::minority}},
        {Type::numeric, {Kind::total, Kind::notFilled}},
        {Type::text, {Kind::total, Kind::notFilled}},
        {std::nullopt, {}},
    };
    // List equality also compares order, so moving a metric within a returned list fails here.
    for (const auto& row : rows) EXPECT_EQ(supportedStatisticsMetricsForSourceType(row.type), row.metrics);
}

TEST(StatisticsPresentation, TextOverridesFallBackWhenBlank) {
    const QString fallback = QStringLiteral("Summary");
    EXPECT_EQ(resolveStatisticsTextOverride(QStringLiteral("  Totals "), fallback), QStringLiteral("Totals"));
    // The override is trimmed before it is judged, so a space and a tab count as no override.
    EXPECT_EQ(resolveStatisticsTextOverride(QStringLiteral(" \t "), fallback), fallback);
    EXPECT_EQ(resolveStatisticsTextOverride(std::nullopt, fallback), fallback);
}

TEST(StatisticsPresentation, AChartTitleShowsOnlyWhenTheNameIsShown) {
    StatisticsVisualStyleConfig style = defaultStatisticsVisualStyle(StatisticsVisualStyleKind::pieChart);
    style.chartNameOverride = QStringLiteral(" Shares ");
    // The default pie style has showChartName off, so even a filled override gives no title. The
    // switch is decided before the text.
    EXPECT_FALSE(resolveStatisticsVisualTitle(style, QStringLiteral("Pie Chart")));
    style.showChartName = true;
    EXPECT_EQ(resolveStatisticsVisualTitle(style, QStringLiteral("Pie Chart")), QStringLiteral("Shares"));
    style.chartNameOverride.reset();
    EXPECT_EQ(resolveStatisticsVisualTitle(style, QStringLiteral("Pie Chart")), QStringLiteral("Pie Chart"));
}

}  // namespace
}  // namespace statistics_presentation_test
}  // namespace sk
