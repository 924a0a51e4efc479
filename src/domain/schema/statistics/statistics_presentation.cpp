/*
 * Display choices for a statistics field are made here: which metrics suit a source type, and
 * which text a title shows.
 */
#include "domain/schema/statistics/statistics_presentation.h"

#include "domain/common/unicode_text.h"

namespace sk {

QList<StatisticsSummaryMetricKind> supportedStatisticsMetricsForSourceType(
    const std::optional<ClassSelectorFieldType>& type) {
    using Kind = StatisticsSummaryMetricKind;
    // No source gives an empty list, while a source of a type without special metrics still gets
    // the two counts at the end.
    if (!type) return {};
    switch (*type) {
        case ClassSelectorFieldType::attendance:
            return {Kind::total, Kind::notFilled, Kind::average, Kind::majority, Kind::minority};
        case ClassSelectorFieldType::dropdown:
        case ClassSelectorFieldType::starChoices:
        case ClassSelectorFieldType::slider:
            return {Kind::total,    Kind::notFilled, Kind::average, Kind::majority,
                    Kind::minority, Kind::minimum,   Kind::maximum};
        case ClassSelectorFieldType::multiCheckbox:
            return {Kind::total, Kind::notFilled, Kind::majority, Kind::minority};
        case ClassSelectorFieldType::numeric:
        case ClassSelectorFieldType::text:
            // Numeric and text sources leave the switch for the shared return below. Without a
            // default case, a compiler can warn when a new type is not handled.
            break;
    }
    return {Kind::total, Kind::notFilled};
}

QString resolveStatisticsTextOverride(const std::optional<QString>& override, const QString& fallback) {
    // An absent override and one of only blanks both end up empty here, so both take the fallback,
    // which is returned untrimmed.
    const QString trimmed = trimUnicode(override.value_or(QString()));
    return trimmed.isEmpty() ? fallback : trimmed;
}

std::optional<QString> resolveStatisticsVisualTitle(const StatisticsVisualStyleConfig& style,
                                                    const QString& fallbackName) {
    // A hidden name wins over any override, which stays in the style unused.
    if (!style.showChartName) return std::nullopt;
    return resolveStatisticsTextOverride(style.chartNameOverride, fallbackName);
}

}  // namespace sk
