#pragma once

#include "domain/schema/statistics/statistics_field_config.h"

#include <QString>

namespace sk {

// The texts of one statistics field: its section titles (the configuration's overrides, trimmed,
// when not blank), the fallback names of its charts and its not-connected text, in the active
// language.
struct StatisticsFieldLabels {
    QString summaryTitle;
    QString breakdownTitle;
    QString chartsTitle;
    QString barChartName;
    QString pieChartName;
    QString notConnectedText;

    static StatisticsFieldLabels fromConfig(const StatisticsFieldConfig& config);

    bool operator==(const StatisticsFieldLabels&) const = default;
};

}  // namespace sk
