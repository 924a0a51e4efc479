/*
 * Reads, writes and completes the summary metrics of a statistics field. A table holds the
 * starting state of each kind; single defaults come from it, the default list is built from those,
 * and normalising lays the given metrics over that list. The kind is the identity throughout, so a
 * list in any order, with gaps or repeats, comes out with one slot per kind.
 */
#include "domain/schema/statistics/statistics_summary_metric.h"

#include "domain/common/json_reader.h"
#include "domain/schema/statistics/statistics_option_io.h"

namespace sk {
namespace {

struct MetricDefault {
    StatisticsSummaryMetricKind kind;
    bool enabled;
    std::uint32_t color;
};

// In kind order.
constexpr MetricDefault kMetricDefaults[] = {
    {StatisticsSummaryMetricKind::total, true, 0xFF1565C0},
    {StatisticsSummaryMetricKind::notFilled, false, 0xFF78909C},
    {StatisticsSummaryMetricKind::average, true, 0xFF6A1B9A},
    {StatisticsSummaryMetricKind::majority, true, 0xFF2E7D32},
    {StatisticsSummaryMetricKind::minority, false, 0xFFC62828},
    {StatisticsSummaryMetricKind::minimum, false, 0xFFEF6C00},
    {StatisticsSummaryMetricKind::maximum, false, 0xFF00838F},
};

}  // namespace

StatisticsSummaryMetricConfig StatisticsSummaryMetricConfig::fromMap(const Json& map) {
    // A value that is not an object is treated like an empty one and gives the enabled default. A
    // non-empty map without "enabled" reads as off instead, so {"kind": "total"} is a hidden
    // total.
    if (!map.is_object() || map.empty())
        return defaultStatisticsSummaryMetric(StatisticsSummaryMetricKind::total);
    const JsonReader in(map);
    StatisticsSummaryMetricConfig metric;
    metric.kind = parseStatisticsSummaryMetricKind(in.textForm("kind"))
                      .value_or(StatisticsSummaryMetricKind::total);
    metric.enabled = in.flag("enabled", false);
    metric.colorValue = readStatisticsColor(map, "colorValue");
    metric.labelOverride = in.textForm("labelOverride");
    return metric;
}

Json StatisticsSummaryMetricConfig::toMap() const {
    Json map = {{"kind", toJson(statisticsSummaryMetricKindName(kind))}, {"enabled", enabled}};
    putStatisticsColor(map, "colorValue", colorValue);
    putStatisticsOverride(map, "labelOverride", labelOverride);
    return map;
}

StatisticsSummaryMetricConfig defaultStatisticsSummaryMetric(StatisticsSummaryMetricKind kind) {
    for (const MetricDefault& entry : kMetricDefaults) {
        if (entry.kind == kind) return {kind, entry.enabled, entry.color, std::nullopt};
    }
    // Reached for a kind without a table row: it still works, but starts hidden and without a
    // colour.
    return {kind, false, std::nullopt, std::nullopt};
}

QList<StatisticsSummaryMetricConfig> defaultStatisticsSummaryMetrics() {
    QList<StatisticsSummaryMetricConfig> metrics;
    for (StatisticsSummaryMetricKind kind : kAllStatisticsSummaryMetricKinds)
        metrics.append(defaultStatisticsSummaryMetric(kind));
    return metrics;
}

QList<StatisticsSummaryMetricConfig> normalizeStatisticsSummaryMetrics(
    const QList<StatisticsSummaryMetricConfig>& metrics) {
    QList<StatisticsSummaryMetricConfig> normalized = defaultStatisticsSummaryMetrics();
    for (const StatisticsSummaryMetricConfig& metric : metrics) {
        for (StatisticsSummaryMetricConfig& slot : normalized) {
            // Replaces the whole slot, so a given metric without a colour does not inherit the
            // default one. Later entries overwrite earlier ones while the slot order stays fixed.
            if (slot.kind == metric.kind) slot = metric;
        }
    }
    return normalized;
}

}  // namespace sk
