#pragma once

#include "application/statistics/statistics_render_model.h"
#include "ui/statistics/statistics_chart_look.h"
#include "ui/statistics/statistics_chart_views.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace sk {

// What a chart card shows besides its chart: a title (none in the PDF), and how its bars draw.
struct StatisticsChartCardOptions {
    std::optional<QString> title;
    StatisticsBarChartFlags bars;

    // The card as the PDF's picture of a chart shows it: no title, no grid line at zero, the
    // value labels kept inside the chart.
    static StatisticsChartCardOptions forExport() { return {std::nullopt, {false, true}}; }
};

// One chart of a statistics field, as the fill screen shows it and the PDF pictures it: a
// full-width card (the low surface container, an outline-variant border, corners of 12, 12
// pixels inside) holding, from the top, the title in bold with 8 pixels below it, the chart in an
// area 232 pixels high for bars and 252 for a ring, and, while the chart's style shows a legend,
// 10 pixels below it a legend chip per entry (zero values too), 10 pixels apart, 8 between rows.
// It shows only: it takes no focus and computes nothing but the chart's scale and number texts.
//
// Without a look of its own it paints with the installed theme and follows it when the theme
// changes; a given look (the PDF's) stays.
class StatisticsChartCard final : public QWidget {
    Q_OBJECT

public:
    StatisticsChartCard(StatisticsVisualDisplay visual, StatisticsChartCardOptions options,
                        std::optional<StatisticsChartLook> look = std::nullopt, QWidget* parent = nullptr);

    static constexpr int kBarChartHeight = 232;
    static constexpr int kPieChartHeight = 252;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build();

    StatisticsVisualDisplay visual_;
    StatisticsChartCardOptions options_;
    bool followsTheme_;
    StatisticsChartLook look_;
    QWidget* content_ = nullptr;  // the chart and the legend
};

}  // namespace sk
