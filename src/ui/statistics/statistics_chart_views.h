#pragma once

#include "application/statistics/statistics_render_model.h"
#include "ui/statistics/statistics_chart_look.h"

#include <QColor>

#include <cstdint>
#include <optional>

class QWidget;

namespace sk {

// How a chart card draws its bars: the field body shows the grid line at zero and lets value
// labels reach past the chart's top; the PDF's picture hides that line and keeps them inside.
struct StatisticsBarChartFlags {
    bool showZeroGridLine = true;
    bool fitLabelsInsideVertically = false;
};

// The bars of a chart, drawn with Qt Charts by the document module (an empty area where it is
// missing): one bar 28 pixels wide per entry in its colour, a value axis from 0 to the largest
// entry + 1 with a grid line and a label at every step, the entries' labels under their bars (two
// lines at most, 64 pixels wide, 84 with texts of 13 pixels or more), and, while the style shows
// labels, each bar's label and value in a dark bubble 16 pixels above it; "No chart data", as the
// ring says it, when there is no entry. No animation.
QWidget* makeStatisticsBarChart(const StatisticsVisualDisplay& visual, StatisticsBarChartFlags flags,
                                const StatisticsChartLook& look, QWidget* parent);

// The ring of a chart, drawn the same way: a section per entry above 0 in its colour, 56 pixels
// out, around a hole of 36, 2 pixels apart, with its value inside while the style shows labels;
// "No chart data" when no entry is above 0. No animation.
QWidget* makeStatisticsPieChart(const StatisticsVisualDisplay& visual, const StatisticsChartLook& look,
                                QWidget* parent);

// A model's colour (ARGB32): its own, else the scheme's primary colour.
QColor statisticsColour(const std::optional<std::uint32_t>& colorValue, const StatisticsChartLook& look);
inline QColor statisticsEntryColour(const StatisticsChartEntry& entry, const StatisticsChartLook& look) {
    return statisticsColour(entry.colorValue, look);
}
// The colour at an opacity, for the tinted boxes of chips and tiles.
QColor statisticsTint(QColor colour, double alpha);

}  // namespace sk
