#pragma once

#include <QString>

#include <array>
#include <optional>

namespace sk {

// The kinds of a statistics field's items, stored by name. The order of the summary metric
// kinds is also the order in which a configuration holds and shows its metrics.
enum class StatisticsSummaryMetricKind { total, notFilled, average, majority, minority, minimum, maximum };
enum class StatisticsBreakdownItemKind {
    sourceValue,  // a row that counts one value of the source
    notFilled,    // a row that counts the students or list rows without a value
};
enum class StatisticsVisualStyleKind { barChart, pieChart };

inline constexpr std::array kAllStatisticsSummaryMetricKinds = {
    StatisticsSummaryMetricKind::total,    StatisticsSummaryMetricKind::notFilled,
    StatisticsSummaryMetricKind::average,  StatisticsSummaryMetricKind::majority,
    StatisticsSummaryMetricKind::minority, StatisticsSummaryMetricKind::minimum,
    StatisticsSummaryMetricKind::maximum};
inline constexpr std::array kAllStatisticsVisualStyleKinds = {StatisticsVisualStyleKind::barChart,
                                                              StatisticsVisualStyleKind::pieChart};

QString statisticsSummaryMetricKindName(StatisticsSummaryMetricKind kind);
QString statisticsBreakdownItemKindName(StatisticsBreakdownItemKind kind);
QString statisticsVisualStyleKindName(StatisticsVisualStyleKind kind);

// The kind whose name equals the text exactly; none for no text, a blank text, a name with
// surrounding blanks or any other text.
std::optional<StatisticsSummaryMetricKind> parseStatisticsSummaryMetricKind(
    const std::optional<QString>& name);
std::optional<StatisticsBreakdownItemKind> parseStatisticsBreakdownItemKind(
    const std::optional<QString>& name);
std::optional<StatisticsVisualStyleKind> parseStatisticsVisualStyleKind(const std::optional<QString>& name);

// For log lines: "StatisticsVisualStyleKind.barChart".
QString toText(StatisticsSummaryMetricKind kind);
QString toText(StatisticsBreakdownItemKind kind);
QString toText(StatisticsVisualStyleKind kind);

}  // namespace sk
