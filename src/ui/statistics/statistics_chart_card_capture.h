#pragma once

#include "application/export/statistics_chart_capture.h"

namespace sk {

// The PDF's pictures of statistics charts: the fill screen's chart card for the chart, drawn off
// screen without a title (no grid line at zero, value labels kept inside), 820 logical pixels
// wide inside a white frame of 868 with 24 around it, the frame at least as tall as the chart's
// configured height and its legend need, in the light theme whatever the program's, at a pixel
// ratio of 2.2 (so 1,910 pixels wide). The drawing is encoded as PNG in a background worker.
//
// Main thread. Without a QApplication there is no window toolkit to draw with: the capture then
// throws std::logic_error, which fails the export that asked for it.
class StatisticsChartCardCapture final : public StatisticsChartCapture {
public:
    QCoro::Task<std::optional<QByteArray>> captureVisual(StatisticsVisualDisplay visual) override;
};

// The least height of a chart's frame in logical pixels: the configured height + 84 without a
// legend; with one, + 34 for each row of three entries (at least one row) + 102.
int statisticsCaptureFrameMinimumHeight(const StatisticsVisualDisplay& visual);

}  // namespace sk
