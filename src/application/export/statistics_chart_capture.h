#pragma once

#include "application/statistics/statistics_render_model.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

// Draws one chart of a statistics field as a picture, as the form shows it on screen, for the
// PDF to place. Only the window toolkit can draw it, so its form over Qt Charts lives with the
// widgets and the program hands it in when it starts. Main thread only.
class StatisticsChartCapture {
public:
    virtual ~StatisticsChartCapture() = default;

    // The chart as PNG bytes; none when it could not be drawn (the PDF then says the preview is
    // unavailable). Throws when there is nothing to draw with at all (no window toolkit), which
    // fails the export that asked.
    virtual QCoro::Task<std::optional<QByteArray>> captureVisual(StatisticsVisualDisplay visual) = 0;
};

}  // namespace sk
