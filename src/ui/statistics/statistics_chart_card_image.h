#pragma once

#include "application/statistics/statistics_render_model.h"
#include "ui/statistics/statistics_chart_card.h"
#include "ui/statistics/statistics_chart_look.h"

#include <QImage>

namespace sk {

// A chart card drawn off screen, never shown: `width` logical pixels wide and as tall as the card
// needs at that width, in the look given, at the pixel ratio given; transparent around its
// rounded corners. Main thread, with a QApplication.
QImage drawStatisticsChartCard(const StatisticsVisualDisplay& visual, const StatisticsChartCardOptions& options,
                               const StatisticsChartLook& look, int width, double pixelRatio);

}  // namespace sk
