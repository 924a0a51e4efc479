#pragma once

#include "ui/statistics/statistics_chart_drawing.h"

class QWidget;

namespace sk {

// The statistics charts as Qt Charts views, transparent, without animation or focus.
QWidget* makeQtBarChart(const StatisticsBarChartDrawing& drawing, QWidget* parent);
QWidget* makeQtRingChart(const StatisticsRingChartDrawing& drawing, QWidget* parent);

}  // namespace sk
