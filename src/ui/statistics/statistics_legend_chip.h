#pragma once

#include "application/statistics/statistics_render_model.h"
#include "ui/statistics/statistics_chart_look.h"

#include <QWidget>

namespace sk {

// One entry of a chart's legend, as narrow as its content: a 10-pixel dot in the entry's colour
// and "label: value", on the colour at 10 % with a border of it at 28 %, corners of 9.
class StatisticsLegendChip final : public QWidget {
    Q_OBJECT

public:
    StatisticsLegendChip(const StatisticsChartEntry& entry, bool showPercentage, const StatisticsChartLook& look,
                         QWidget* parent = nullptr);

    QString text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor colour_;
    QColor textColour_;
    QFont font_;
};

}  // namespace sk
