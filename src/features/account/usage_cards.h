#pragma once

#include "domain/entities/app_state/usage_stats_state.h"

#include <functional>

class QWidget;

namespace sk {

class UsageActivityChartView;

// The five cards of the usage page, each built from the statistics as they are now.

QWidget* usageSummaryCard(const UsageStatsState& usage);
// The chart, or "No tracked activity yet." without buckets; `chart` gets the chart view (null
// without one).
QWidget* usageActivityChartCard(const UsageStatsState& usage, UsageActivityChartView** chart);
QWidget* usageHighlightsCard(const UsageStatsState& usage);
QWidget* usageDeviceCard(const UsageStatsState& usage);
// The six newest events and "View All", which calls `viewAll` (disabled without events).
QWidget* usageRecentEventsCard(const UsageStatsState& usage, std::function<void()> viewAll);

}  // namespace sk
