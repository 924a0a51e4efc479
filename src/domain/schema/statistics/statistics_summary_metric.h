#pragma once

#include "domain/common/json.h"
#include "domain/schema/statistics/statistics_kinds.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// One summary metric of a statistics field. The kind never changes on a copy; edit the other
// fields of a copy freely.
struct StatisticsSummaryMetricConfig {
    StatisticsSummaryMetricKind kind = StatisticsSummaryMetricKind::total;
    bool enabled = true;
    std::optional<std::uint32_t> colorValue;  // ARGB32
    std::optional<QString> labelOverride;     // replaces the default name when not blank

    // An empty map is the default total metric. Otherwise an unknown kind reads as total,
    // "enabled" is on only for the boolean true, and a colour that does not read is none.
    static StatisticsSummaryMetricConfig fromMap(const Json& map);
    // {"kind", "enabled", "colorValue" when set, "labelOverride" trimmed when not blank}.
    Json toMap() const;
};

// The metric of each kind a new configuration starts with: total, average and majority shown.
StatisticsSummaryMetricConfig defaultStatisticsSummaryMetric(StatisticsSummaryMetricKind kind);
// All seven, in kind order.
QList<StatisticsSummaryMetricConfig> defaultStatisticsSummaryMetrics();

// Exactly one metric per kind, in kind order: the last given metric of a kind, else its default.
QList<StatisticsSummaryMetricConfig> normalizeStatisticsSummaryMetrics(
    const QList<StatisticsSummaryMetricConfig>& metrics);

}  // namespace sk
