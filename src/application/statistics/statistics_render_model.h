#pragma once

#include "domain/schema/statistics/statistics_visual_style.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// What a statistics field shows, computed by the class selector statistics service; the views
// and the PDF report only draw it. All values.

enum class StatisticsRenderStatus {
    ready,
    notConnected,        // no source field is chosen, or it is gone
    missingSource,       // the views' own state; the service never gives it
    incompatibleSource,  // the source cannot be counted
    noStudents,          // nothing to count over
};

struct StatisticsMetricDisplay {
    QString label;
    QString value;
    std::optional<std::uint32_t> colorValue;  // ARGB32 of the metric's configuration

    bool operator==(const StatisticsMetricDisplay&) const = default;
};

struct StatisticsBreakdownDisplay {
    QString itemId;
    QString label;
    int count = 0;
    std::optional<std::uint32_t> colorValue;

    bool operator==(const StatisticsBreakdownDisplay&) const = default;
};

struct StatisticsChartEntry {
    QString itemId;
    QString label;
    double value = 0.0;  // the row's count, or its share of all rows in percent
    std::optional<std::uint32_t> colorValue;

    bool operator==(const StatisticsChartEntry&) const = default;
};

// One chart: its configuration as stored and one entry per breakdown row.
struct StatisticsVisualDisplay {
    StatisticsVisualStyleConfig style;
    QList<StatisticsChartEntry> entries;

    bool operator==(const StatisticsVisualDisplay&) const = default;
};

struct StatisticsRenderModel {
    StatisticsRenderStatus status = StatisticsRenderStatus::notConnected;
    QString message;  // "" when ready
    std::optional<QString> sourceFieldId;
    std::optional<QString> sourceLabel;
    int totalCount = 0;
    int filledCount = 0;
    int notFilledCount = 0;
    QList<StatisticsMetricDisplay> metrics;
    QList<StatisticsBreakdownDisplay> breakdown;
    QList<StatisticsVisualDisplay> visuals;

    bool operator==(const StatisticsRenderModel&) const = default;
};

}  // namespace sk
