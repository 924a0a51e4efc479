#pragma once

#include "features/account/usage_overview.h"

#include <QWidget>

#include <vector>

namespace sk {

// The daily bar chart of the usage page: one 16 px bar per kept bucket with rounded top corners
// over a faint bar up to the chart's top, horizontal grid lines, whole-number values on the left
// and each bucket's date ("d MMM") below its bar.
class UsageActivityChartView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 220;
    static constexpr int kAxisReserve = 34;
    static constexpr int kBarWidth = 16;
    static constexpr double kBarRadius = 8;

    explicit UsageActivityChartView(UsageActivityChart chart, QWidget* parent = nullptr);

    const UsageActivityChart& chart() const { return chart_; }
    // The values of the grid lines and left-axis labels, from 0 up to the chart's top.
    std::vector<double> axisValues() const;
    // The labels under the bars, in their order.
    QStringList barLabels() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    UsageActivityChart chart_;
};

}  // namespace sk
