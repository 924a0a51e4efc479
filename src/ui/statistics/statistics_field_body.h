#pragma once

#include "application/statistics/statistics_render_model.h"
#include "ui/statistics/statistics_chart_look.h"
#include "ui/statistics/statistics_field_labels.h"

#include <QWidget>

namespace sk {

// What a statistics field shows of its model. A ready model shows, each only when its list is
// not empty: the summary (a bold section title, 8 pixels, the metric tiles flowing 10 pixels
// apart, 14 pixels), the breakdown (the title, 8 pixels, a rounded box with a row per item: a
// dot in its colour, the label and its count) and the charts (the title, 8 pixels, a chart card
// per chart, 7 pixels below each, titled by the chart's name or the labels' fallback name). Any
// other model shows one rounded box with its status text: the not-connected text in the active
// language (extra bold), else the model's own message (the error colour for a missing source).
// It shows only and takes no focus; it paints with the installed theme and follows it.
class StatisticsFieldBody final : public QWidget {
    Q_OBJECT

public:
    StatisticsFieldBody(StatisticsRenderModel model, StatisticsFieldLabels labels, QWidget* parent = nullptr);

    const StatisticsRenderModel& model() const { return model_; }
    // The status text shown instead of the sections; empty for a ready model.
    QString statusText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();

    StatisticsRenderModel model_;
    StatisticsFieldLabels labels_;
    StatisticsChartLook look_;
    QWidget* content_ = nullptr;
};

}  // namespace sk
