#pragma once

#include "application/export/statistics_chart_capture.h"

namespace sk {

// Draws a statistics chart off screen with Qt Charts (bars or a pie, with its legend when the
// style shows one) on a white card 868 logical pixels wide, at least as tall as the chart and its
// legend need, at a pixel ratio of 2.2, and hands it over as PNG. Light colours whatever the
// program's theme, as a page of paper shows them. Main thread only.
class QtStatisticsChartCapture final : public StatisticsChartCapture {
public:
    QCoro::Task<std::optional<QByteArray>> captureVisual(StatisticsVisualDisplay visual) override;
};

}  // namespace sk
