/*
 * Reads, writes and completes the chart styles of a statistics field. Reading and normalising both
 * send the height through the same clamp, while writing stores the height as it stands, so an
 * edited style needs normalized() before toMap. Normalising a list starts from the defaults and
 * replaces the slot whose kind matches, which fixes the order and leaves one style per kind.
 */
#include "domain/schema/statistics/statistics_visual_style.h"

#include "domain/common/json_reader.h"
#include "domain/common/option_readers.h"
#include "domain/schema/statistics/statistics_option_io.h"

#include <algorithm>

namespace sk {
namespace {

// Anything but an object gives an empty map, so damaged overrides never make the style fail to
// load; only the height can do that.
OrderedMap<std::uint32_t> readColorOverrides(const Json& stored) {
    OrderedMap<std::uint32_t> overrides;
    if (!stored.is_object()) return overrides;
    for (const auto& [itemId, value] : stored.items()) {
        // Entries are judged one by one: an unreadable colour loses its own override and leaves
        // the others in place.
        if (const auto color = normalizeClassSelectorColorValue(value))
            overrides.insert(QString::fromStdString(itemId), *color);
    }
    return overrides;
}

// Takes 64 bits and clamps before the cast, so a huge stored height ends at the maximum instead of
// wrapping. 100 gives 160, and 1000 gives 320.
int clampedHeight(std::int64_t height) {
    return static_cast<int>(
        std::clamp<std::int64_t>(height, kStatisticsChartMinHeight, kStatisticsChartMaxHeight));
}

}  // namespace

Result<StatisticsVisualStyleConfig, OptionShapeError> StatisticsVisualStyleConfig::fromMap(const Json& map) {
    const JsonReader in(map);
    // The default bar chart is enabled, whereas a non-empty map has to say so itself: one holding
    // only a kind reads as a hidden chart.
    if (!map.is_object() || map.empty()) {
        return Success(defaultStatisticsVisualStyle(StatisticsVisualStyleKind::barChart));
    }
    // Read before the style is built, so a failure returns no half-filled result. The last
    // argument is the fallback height.
    const auto height = readStatisticsWholeNumber(map, "height", kStatisticsChartDefaultHeight);
    if (height.isFailure()) return Failure(height.error());
    StatisticsVisualStyleConfig style;
    style.kind = parseStatisticsVisualStyleKind(in.textForm("kind"))
                     .value_or(StatisticsVisualStyleKind::barChart);
    style.enabled = in.flag("enabled", false);
    style.showLegend = in.flag("showLegend", true);
    style.showLabels = in.flag("showLabels", true);
    style.showPercentage = in.flag("showPercentage", false);
    style.showChartName = in.flag("showChartName", false);
    style.chartNameOverride = in.textForm("chartNameOverride");
    style.height = clampedHeight(height.value());
    style.itemColorOverrides = readColorOverrides(in.member("itemColorOverrides"));
    return Success(style);
}

Json StatisticsVisualStyleConfig::toMap() const {
    Json map = {{"kind", toJson(statisticsVisualStyleKindName(kind))},
                {"enabled", enabled},
                {"showLegend", showLegend},
                {"showLabels", showLabels},
                {"showPercentage", showPercentage},
                {"showChartName", showChartName}};
    putStatisticsOverride(map, "chartNameOverride", chartNameOverride);
    map["height"] = height;
    // The key is left out when there are no overrides; reading turns a missing object back into an
    // empty map.
    if (!itemColorOverrides.isEmpty()) {
        Json overrides = Json::object();
        // Widened to 64 bits so that an opaque colour, which exceeds the signed 32-bit range, is
        // stored as a positive number.
        for (const auto& [itemId, color] : itemColorOverrides)
            overrides[itemId.toStdString()] = static_cast<std::int64_t>(color);
        map["itemColorOverrides"] = std::move(overrides);
    }
    return map;
}

StatisticsVisualStyleConfig StatisticsVisualStyleConfig::normalized() const {
    StatisticsVisualStyleConfig style = *this;
    style.height = clampedHeight(height);
    return style;
}

// Sets only the kind and the switch; the rest, such as the height of 220 and the visible legend,
// comes from the struct's member initialisers.
StatisticsVisualStyleConfig defaultStatisticsVisualStyle(StatisticsVisualStyleKind kind) {
    StatisticsVisualStyleConfig style;
    style.kind = kind;
    style.enabled = kind == StatisticsVisualStyleKind::barChart;
    return style;
}

QList<StatisticsVisualStyleConfig> defaultStatisticsVisualStyles() {
    QList<StatisticsVisualStyleConfig> styles;
    for (StatisticsVisualStyleKind kind : kAllStatisticsVisualStyleKinds)
        styles.append(defaultStatisticsVisualStyle(kind));
    return styles;
}

QList<StatisticsVisualStyleConfig> normalizeStatisticsVisualStyles(
    const QList<StatisticsVisualStyleConfig>& styles) {
    QList<StatisticsVisualStyleConfig> normalized = defaultStatisticsVisualStyles();
    for (const StatisticsVisualStyleConfig& style : styles) {
        for (StatisticsVisualStyleConfig& slot : normalized) {
            // The height is clamped here because a style edited in memory has not been through
            // fromMap. The last style of a kind wins.
            if (slot.kind == style.kind) slot = style.normalized();
        }
    }
    return normalized;
}

}  // namespace sk
