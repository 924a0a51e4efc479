#pragma once

#include "domain/common/json.h"
#include "domain/common/ordered_map.h"
#include "domain/common/result.h"
#include "domain/schema/option_shape_error.h"
#include "domain/schema/statistics/statistics_kinds.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

inline constexpr int kStatisticsChartMinHeight = 160;
inline constexpr int kStatisticsChartMaxHeight = 320;
inline constexpr int kStatisticsChartDefaultHeight = 220;

// One chart of a statistics field. The kind and the height never change on a copy; take
// `normalized()` of an edited copy to keep the height in range.
struct StatisticsVisualStyleConfig {
    StatisticsVisualStyleKind kind = StatisticsVisualStyleKind::barChart;
    bool enabled = true;
    bool showLegend = true;
    bool showLabels = true;
    bool showPercentage = false;  // values as shares of the sum of the rows instead of counts
    bool showChartName = false;
    std::optional<QString> chartNameOverride;  // replaces the default name when not blank
    int height = kStatisticsChartDefaultHeight;
    // Breakdown item id to the colour this chart draws that item in instead of its own.
    OrderedMap<std::uint32_t> itemColorOverrides;

    // An empty map is the default bar chart. "enabled", "showPercentage" and "showChartName" are
    // on only for the boolean true, "showLegend" and "showLabels" off only for the boolean false;
    // the height is clamped and overrides without a readable colour are dropped. Fails when
    // "height" is present and not a number.
    static Result<StatisticsVisualStyleConfig, OptionShapeError> fromMap(const Json& map);
    // {"kind", "enabled", "showLegend", "showLabels", "showPercentage", "showChartName",
    //  "chartNameOverride" trimmed when not blank, "height", "itemColorOverrides" when any}.
    Json toMap() const;
    // The same chart with its height within 160..320.
    StatisticsVisualStyleConfig normalized() const;

    bool operator==(const StatisticsVisualStyleConfig&) const = default;
};

// The bar chart (shown) and the pie chart (hidden) a new configuration starts with.
StatisticsVisualStyleConfig defaultStatisticsVisualStyle(StatisticsVisualStyleKind kind);
QList<StatisticsVisualStyleConfig> defaultStatisticsVisualStyles();

// Exactly the bar chart, then the pie chart: the last given style of a kind (its height brought
// into range), else its default.
QList<StatisticsVisualStyleConfig> normalizeStatisticsVisualStyles(
    const QList<StatisticsVisualStyleConfig>& styles);

}  // namespace sk
