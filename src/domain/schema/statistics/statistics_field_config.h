#pragma once

#include "domain/common/json.h"
#include "domain/common/result.h"
#include "domain/schema/option_shape_error.h"
#include "domain/schema/statistics/statistics_breakdown_item.h"
#include "domain/schema/statistics/statistics_summary_metric.h"
#include "domain/schema/statistics/statistics_visual_style.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// The options of a statistics field: counts, summary metrics and charts of the values that
// another field of the same template (its source, a class selector or a fields list) holds.
// Edit a copy, then take `normalized()` of it, so it keeps seven metrics, two charts and
// breakdown rows with unique ids and consecutive sort orders.
struct StatisticsFieldConfig {
    std::optional<QString> sourceFieldId;      // none: not connected
    std::optional<QString> frozenSourceLabel;  // shown when the source's own label is blank
    std::optional<QString> summaryTitleOverride;
    std::optional<QString> breakdownTitleOverride;
    std::optional<QString> chartsTitleOverride;
    QList<StatisticsSummaryMetricConfig> summaryMetrics = defaultStatisticsSummaryMetrics();
    QList<StatisticsBreakdownItemConfig> breakdownItems;
    QList<StatisticsVisualStyleConfig> visualStyles = defaultStatisticsVisualStyles();
    std::int64_t version = 1;  // read and written, used for nothing else

    // An empty map (or no map) is the default configuration. Lists that are not lists give
    // their defaults and entries that are not maps are skipped; texts are read untrimmed.
    // Fails when "version", a row's "sortOrder" or a chart's "height" is present and not a
    // number, or when a breakdown row is an empty map.
    static Result<StatisticsFieldConfig, OptionShapeError> fromMap(const Json& options);
    // The options map: "version", "sourceFieldId" and "frozenSourceLabel" when set (as they
    // are), the three title overrides trimmed when not blank, then "summaryMetrics",
    // "breakdownItems" and "visualStyles" as held.
    Json toMap() const;
    // The same configuration with its three lists normalised.
    StatisticsFieldConfig normalized() const;
};

// The same as StatisticsFieldConfig::fromMap.
Result<StatisticsFieldConfig, OptionShapeError> extractStatisticsFieldConfig(const Json& options);

}  // namespace sk
