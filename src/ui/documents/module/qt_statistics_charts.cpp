/*
 * Turns drawing descriptions, which already hold values, colours and fonts, into Qt Charts views.
 * Both builders start from `plainChart`, fill the chart with series and finish in `viewOf`, which
 * hands it to a view under the given parent. Qt Charts sizes bars and pies as shares of the space
 * they have, so pixel sizes are worked out again in a handler of `plotAreaChanged`. Those handlers
 * are connected before the view exists, and they hold copies and chart-owned pointers, so the
 * drawing may go away once a builder returns.
 */
#include "ui/documents/module/qt_statistics_charts.h"
#include "ui/theme/widget_palette.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <vector>

namespace sk {
namespace {

constexpr double kQtBarWidth = 28;
constexpr double kBubbleGap = 16;
constexpr double kBubblePaddingX = 16;
constexpr double kBubblePaddingY = 8;
// The limit for one line of text before it is elided; with the padding a bubble is at most about
// 120 + 2 * 16 = 152 pixels wide.
constexpr double kBubbleMostTextWidth = 120;
constexpr double kRingOuterRadius = 56;
// With the outer radius of 56 this leaves a ring 20 pixels thick.
constexpr double kRingHoleRadius = 36;
const QColor kBubbleColour(0x37, 0x47, 0x4F);

// The chart has no owner yet, so the caller must pass it on to `viewOf`. The chart's margins and
// its layout's contents margins are separate settings, and both are cleared to leave no blank
// border.
QChart* plainChart() {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->hide();
    return chart;
}

// The view takes ownership of the chart, so deleting the view also deletes the axes, series and
// bubbles. The viewport is a widget of its own, which is why fill and focus are switched off there
// as well.
QChartView* viewOf(QChart* chart, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    setSeeThroughBase(*view);
    view->viewport()->setAutoFillBackground(false);
    view->setFocusPolicy(Qt::NoFocus);
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    return view;
}

// A bar's label and value in a dark bubble, placed by the chart whenever its plot area moves.
class ValueBubble final : public QGraphicsItem {
public:
    // Elides the lines in place, so `lines_` holds exactly what is painted, and fixes the size for
    // the item's whole life; `boundingRect` therefore never changes. Two lines of height 15, the
    // wider 50 across, give 50 + 32 = 82 by 30 + 16 = 46 pixels.
    ValueBubble(QStringList lines, QFont font, QGraphicsItem* parent)
        : QGraphicsItem(parent), lines_(std::move(lines)), font_(std::move(font)) {
        const QFontMetricsF metrics(font_);
        double width = 0;
        for (QString& line : lines_) {
            line = metrics.elidedText(line, Qt::ElideRight, kBubbleMostTextWidth);
            width = std::max(width, metrics.horizontalAdvance(line));
        }
        size_ = QSizeF(width + 2 * kBubblePaddingX, metrics.height() * lines_.size() + 2 * kBubblePaddingY);
    }

    QSizeF size() const { return size_; }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), size_); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kBubbleColour);
        painter->drawRoundedRect(boundingRect(), 4, 4);
        painter->setPen(Qt::white);
        painter->setFont(font_);
        // The same line height as in the constructor, so the last line ends just above the bottom
        // padding.
        const double line = QFontMetricsF(font_).height();
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            painter->drawText(QRectF(0, kBubblePaddingY + line * static_cast<double>(i), size_.width(), line),
                              Qt::AlignHCenter | Qt::AlignVCenter, lines_[i]);
        }
    }

private:
    QStringList lines_;
    QFont font_;
    QSizeF size_;
};

// A bubble and the bar it stands over: its column and height.
struct PlacedBubble {
    // Borrowed: the bubble is a child item of the chart, which deletes it.
    ValueBubble* bubble;
    // In axis values, not pixels: x is the bar's index and y its value, so it stays right when the
    // plot is resized.
    QPointF barTop;
};

// Fits the bars to 28 pixels and puts each bubble above its bar, whenever the plot area changes.
void placeBarsAndBubbles(QChart* chart, QStackedBarSeries* series, qsizetype barCount,
                         const std::vector<PlacedBubble>& bubbles, bool fitInside, const QRectF& plot) {
    // At least 1, so that a chart without bars does not divide by zero.
    const auto count = static_cast<double>(std::max<qsizetype>(barCount, 1));
    // The bar width is a share of one category: 10 bars in a plot 560 wide have 56 pixels each,
    // and 28 / 56 = 0.5. Categories narrower than 28 pixels stop at 1, where the bars touch.
    series->setBarWidth(std::clamp(kQtBarWidth / (plot.width() / count), 0.0, 1.0));
    for (const auto& [bubble, barTop] : bubbles) {
        // The result is in the chart's coordinates, which are also those of the bubble's position
        // because the chart is its parent item.
        const QPointF top = chart->mapToPosition(barTop, series);
        double x = top.x() - bubble->size().width() / 2;
        double y = top.y() - kBubbleGap - bubble->size().height();
        // Bounded by the chart rather than the plot, so a bubble over the first bar may reach
        // across the value labels. The inner max keeps the upper bound from falling below 0 when
        // the bubble is wider than the chart, which `std::clamp` does not allow.
        x = std::clamp(x, 0.0, std::max(0.0, chart->size().width() - bubble->size().width()));
        // Inside the plot when asked; else it may rise over the plot, but never past the chart's
        // own top, where the view would cut it off.
        if (fitInside) y = std::clamp(y, plot.top(), std::max(plot.top(), plot.bottom() - bubble->size().height()));
        else y = std::max(y, 0.0);
        bubble->setPos(x, y);
    }
}

}  // namespace

// Bar i stands at x = i, and grid lines and bubbles use the same coordinates. `drawing.step` must
// be above zero, because the grid loop advances by it.
QWidget* makeQtBarChart(const StatisticsBarChartDrawing& drawing, QWidget* parent) {
    QChart* chart = plainChart();
    const auto count = drawing.bars.size();

    auto* categories = new QBarCategoryAxis;
    QStringList labels;
    for (const StatisticsBarChartDrawing::Bar& bar : drawing.bars) labels << bar.axisLabel;
    // The labels must differ from one another, since `QBarCategoryAxis` does not append a category
    // it already has.
    categories->append(labels);
    categories->setLabelsFont(drawing.labelFont);
    categories->setLabelsColor(drawing.labelColour);
    categories->setGridLineVisible(false);
    categories->setLineVisible(false);
    chart->addAxis(categories, Qt::AlignBottom);

    auto* values = new QValueAxis;
    values->setRange(0, drawing.top);
    // Dynamic ticks count from the anchor in whole steps, so the labels fall on the grid lines:
    // top 10 with step 4 gives 0, 4 and 8, where fixed ticks would divide the range evenly.
    values->setTickType(QValueAxis::TicksDynamic);
    values->setTickAnchor(0);
    values->setTickInterval(drawing.step);
    values->setLabelFormat(drawing.valueLabelFormat);
    values->setLabelsFont(drawing.labelFont);
    values->setLabelsColor(drawing.labelColour);
    values->setGridLineVisible(false);
    values->setLineVisible(false);
    chart->addAxis(values, Qt::AlignLeft);

    // The grid: a line at every step, drawn under the bars.
    for (double at = drawing.showZeroGridLine ? 0 : drawing.step; at <= drawing.top + 1e-9; at += drawing.step) {
        // The 1e-9 in the loop's bound keeps the top line when the sum overshoots: adding 0.1
        // three times gives slightly more than 0.3.
        auto* line = new QLineSeries;
        // A category is centred on its index, so five bars span -0.5 to 4.5 and the line crosses
        // the whole plot.
        line->append(-0.5, at);
        line->append(static_cast<double>(count) - 0.5, at);
        line->setPen(QPen(drawing.gridColour, 1));
        // The series must be in the chart before `attachAxis`, which otherwise fails.
        chart->addSeries(line);
        line->attachAxis(categories);
        line->attachAxis(values);
    }

    // Stacked, so that all sets share one place per column: values 4, 7 and 2 become the sets (4,
    // 0, 0), (0, 7, 0) and (0, 0, 2), and the zeros add no height.
    auto* series = new QStackedBarSeries;
    for (qsizetype i = 0; i < count; ++i) {
        const StatisticsBarChartDrawing::Bar& bar = drawing.bars[i];
        // One set per bar, holding its value in its own column only, so each bar has its colour.
        auto* set = new QBarSet(bar.axisLabel);
        for (qsizetype column = 0; column < count; ++column) *set << (column == i ? bar.value : 0.0);
        set->setColor(bar.colour);
        set->setPen(Qt::NoPen);
        series->append(set);
    }
    chart->addSeries(series);
    series->attachAxis(categories);
    series->attachAxis(values);

    std::vector<PlacedBubble> bubbles;
    for (qsizetype i = 0; i < count; ++i) {
        const StatisticsBarChartDrawing::Bar& bar = drawing.bars[i];
        // Bars may go without a bubble, so a position in `bubbles` need not match a bar's index;
        // `barTop` carries the index instead.
        if (bar.bubbleLines.isEmpty()) continue;
        auto* bubble = new ValueBubble(bar.bubbleLines, drawing.bubbleFont, chart);
        bubble->setZValue(100);
        bubbles.push_back({bubble, QPointF(static_cast<double>(i), bar.value)});
    }
    // The chart is the context object, so the connection ends with it, and the captured series and
    // bubbles belong to it.
    QObject::connect(chart, &QChart::plotAreaChanged, chart,
                     [chart, series, count, bubbles, fit = drawing.fitBubblesInside](const QRectF& plot) {
                         placeBarsAndBubbles(chart, series, count, bubbles, fit, plot);
                     });
    return viewOf(chart, parent);
}

QWidget* makeQtRingChart(const StatisticsRingChartDrawing& drawing, QWidget* parent) {
    QChart* chart = plainChart();
    auto* ring = new QPieSeries;
    for (const StatisticsRingChartDrawing::Slice& part : drawing.slices) {
        QPieSlice* slice = ring->append(part.label, part.value);
        slice->setBrush(part.colour);
        slice->setBorderColor(drawing.borderColour);
        slice->setBorderWidth(2);
        slice->setLabelVisible(drawing.showLabels);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelColor(Qt::white);
        slice->setLabelFont(drawing.labelFont);
    }
    chart->addSeries(ring);
    // Pie and hole sizes are shares of the plot's shorter side: at 200 pixels they are 112 / 200 =
    // 0.56 and 72 / 200 = 0.36. The side counts as at least 1 to avoid dividing by zero, and the
    // hole never exceeds the pie.
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [ring](const QRectF& plot) {
        const double across = std::max(1.0, std::min(plot.width(), plot.height()));
        const double size = std::min(1.0, 2 * kRingOuterRadius / across);
        ring->setPieSize(size);
        ring->setHoleSize(std::min(size, 2 * kRingHoleRadius / across));
    });
    return viewOf(chart, parent);
}

}  // namespace sk
