#pragma once

#include "domain/entities/form_field_type.h"
#include "domain/schema/statistics/statistics_kinds.h"
#include "domain/schema/statistics/statistics_visual_style.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

// What a statistics field shows for its source and its overrides. The statistics service
// computes metrics by the same table; the two must agree.

// The metrics a source type supports, in kind order; none for no source type.
QList<StatisticsSummaryMetricKind> supportedStatisticsMetricsForSourceType(
    const std::optional<ClassSelectorFieldType>& type);

// The trimmed override when it is not blank, else the fallback: the section titles.
QString resolveStatisticsTextOverride(const std::optional<QString>& override, const QString& fallback);

// A chart's title: its name override or the fallback name when the chart shows its name; none
// (no title) otherwise.
std::optional<QString> resolveStatisticsVisualTitle(const StatisticsVisualStyleConfig& style,
                                                    const QString& fallbackName);

}  // namespace sk
