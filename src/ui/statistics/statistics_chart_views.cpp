#include "ui/statistics/statistics_chart_views.h"

#include "ui/statistics/statistics_chart_numbers.h"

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
#include <QTextLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

constexpr double kBarWidth = 28;
constexpr double kBubbleGap = 16;
constexpr double kBubblePaddingX = 16;
constexpr double kBubblePaddingY = 8;
constexpr double kBubbleMostTextWidth = 120;
constexpr double kRingOuterRadius = 56;
constexpr double kRingHoleRadius = 36;
const QColor kBubbleColour(0x37, 0x47, 0x4F);

// The text in at most `lines` lines of `width`, the last one cut with an ellipsis, as the axis
// labels' HTML.
QString wrapped(const QString& text, const QFont& font, double width, int lines) {
    QTextLayout layout(text, font);
    QStringList kept;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (kept.size() == lines - 1) {
            kept << QFontMetricsF(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        kept << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    for (QString& line : kept) line = line.toHtmlEscaped();
    return kept.join(QStringLiteral("<br>"));
}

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

QChartView* viewOf(QChart* chart, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

// A bar's label and value in a dark bubble, placed by the chart whenever its plot area moves.
class ValueBubble final : public QGraphicsItem {
public:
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

// Fits the bars to 28 pixels and puts each bubble above its bar, whenever the plot area changes.
void placeBarsAndBubbles(QChart* chart, QStackedBarSeries* bars, const QList<StatisticsChartEntry>& entries,
                         const std::vector<ValueBubble*>& bubbles, bool fitInside, const QRectF& plot) {
    const auto count = static_cast<double>(std::max<qsizetype>(entries.size(), 1));
    bars->setBarWidth(std::clamp(kBarWidth / (plot.width() / count), 0.0, 1.0));
    for (std::size_t i = 0; i < bubbles.size(); ++i) {
        ValueBubble* bubble = bubbles[i];
        const QPointF top = chart->mapToPosition(QPointF(static_cast<double>(i), entries[static_cast<qsizetype>(i)].value), bars);
        double x = top.x() - bubble->size().width() / 2;
        double y = top.y() - kBubbleGap - bubble->size().height();
        x = std::clamp(x, 0.0, std::max(0.0, chart->size().width() - bubble->size().width()));
        if (fitInside) y = std::clamp(y, plot.top(), std::max(plot.top(), plot.bottom() - bubble->size().height()));
        bubble->setPos(x, y);
    }
}

// Draws "No chart data" in the middle of its area.
class NoChartData final : public QWidget {
public:
    NoChartData(const StatisticsChartLook& look, QWidget* parent) : QWidget(parent), look_(look) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(StatisticsChartLook::font(look_.bodyMedium, false));
        painter.setPen(look_.colours.onSurfaceVariant);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("No chart data"));
    }

private:
    StatisticsChartLook look_;
};

}  // namespace

QColor statisticsEntryColour(const StatisticsChartEntry& entry, const StatisticsChartLook& look) {
    return entry.colorValue ? QColor::fromRgba(*entry.colorValue) : look.colours.primary;
}

QWidget* makeStatisticsBarChart(const StatisticsVisualDisplay& visual, StatisticsBarChartFlags flags,
                                const StatisticsChartLook& look, QWidget* parent) {
    QChart* chart = plainChart();
    const QFont labelFont = StatisticsChartLook::font(look.bodySmall, false);
    const StatisticsBarScale scale = statisticsBarScale(visual.entries);
    const double bottomLabelWidth = look.bodySmall >= 13 ? 84 : 64;
    const auto count = visual.entries.size();

    auto* categories = new QBarCategoryAxis;
    QStringList labels;
    for (const StatisticsChartEntry& entry : visual.entries) {
        QString label = wrapped(entry.label, labelFont, bottomLabelWidth, 2);
        // The axis keeps one of equal labels; a zero-width space keeps each.
        while (labels.contains(label)) label += QChar(0x200B);
        labels << label;
    }
    categories->append(labels);
    categories->setLabelsFont(labelFont);
    categories->setLabelsColor(look.colours.onSurfaceVariant);
    categories->setGridLineVisible(false);
    categories->setLineVisible(false);
    chart->addAxis(categories, Qt::AlignBottom);

    auto* values = new QValueAxis;
    values->setRange(0, scale.top);
    values->setTickType(QValueAxis::TicksDynamic);
    values->setTickAnchor(0);
    values->setTickInterval(scale.step);
    values->setLabelFormat(visual.style.showPercentage ? QStringLiteral("%.0f%%") : QStringLiteral("%.0f"));
    values->setLabelsFont(labelFont);
    values->setLabelsColor(look.colours.onSurfaceVariant);
    values->setGridLineVisible(false);
    values->setLineVisible(false);
    chart->addAxis(values, Qt::AlignLeft);

    // The grid: a line at every step, drawn under the bars.
    for (double at = flags.showZeroGridLine ? 0 : scale.step; at <= scale.top + 1e-9; at += scale.step) {
        auto* line = new QLineSeries;
        line->append(-0.5, at);
        line->append(static_cast<double>(count) - 0.5, at);
        line->setPen(QPen(look.colours.outlineVariant, 1));
        chart->addSeries(line);
        line->attachAxis(categories);
        line->attachAxis(values);
    }

    auto* bars = new QStackedBarSeries;
    for (qsizetype i = 0; i < count; ++i) {
        // One set per entry, holding its value in its own column only, so each bar has its colour.
        auto* set = new QBarSet(visual.entries[i].label);
        for (qsizetype column = 0; column < count; ++column) *set << (column == i ? visual.entries[i].value : 0.0);
        set->setColor(statisticsEntryColour(visual.entries[i], look));
        set->setPen(Qt::NoPen);
        bars->append(set);
    }
    chart->addSeries(bars);
    bars->attachAxis(categories);
    bars->attachAxis(values);

    std::vector<ValueBubble*> bubbles;
    if (visual.style.showLabels) {
        const QFont bubbleFont = StatisticsChartLook::font(look.bodySmall, true);
        for (const StatisticsChartEntry& entry : visual.entries) {
            auto* bubble = new ValueBubble({entry.label, formatChartDisplayValue(visual.style.showPercentage, entry.value)},
                                           bubbleFont, chart);
            bubble->setZValue(100);
            bubbles.push_back(bubble);
        }
    }
    const QList<StatisticsChartEntry> entries = visual.entries;
    QObject::connect(chart, &QChart::plotAreaChanged, chart,
                     [chart, bars, entries, bubbles, fit = flags.fitLabelsInsideVertically](const QRectF& plot) {
                         placeBarsAndBubbles(chart, bars, entries, bubbles, fit, plot);
                     });
    return viewOf(chart, parent);
}

QWidget* makeStatisticsPieChart(const StatisticsVisualDisplay& visual, const StatisticsChartLook& look,
                                QWidget* parent) {
    const bool anyValue = std::any_of(visual.entries.begin(), visual.entries.end(),
                                      [](const StatisticsChartEntry& entry) { return entry.value > 0; });
    if (!anyValue) return new NoChartData(look, parent);

    QChart* chart = plainChart();
    auto* ring = new QPieSeries;
    const QFont labelFont = StatisticsChartLook::font(look.bodySmall, true);
    for (const StatisticsChartEntry& entry : visual.entries) {
        if (entry.value <= 0) continue;
        const QString label =
            visual.style.showLabels ? formatChartDisplayValue(visual.style.showPercentage, entry.value) : QString();
        QPieSlice* slice = ring->append(label, entry.value);
        slice->setBrush(statisticsEntryColour(entry, look));
        slice->setBorderColor(look.colours.surfaceContainerLow);
        slice->setBorderWidth(2);
        slice->setLabelVisible(visual.style.showLabels);
        slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
        slice->setLabelColor(Qt::white);
        slice->setLabelFont(labelFont);
    }
    chart->addSeries(ring);
    QObject::connect(chart, &QChart::plotAreaChanged, chart, [ring](const QRectF& plot) {
        const double across = std::max(1.0, std::min(plot.width(), plot.height()));
        const double size = std::min(1.0, 2 * kRingOuterRadius / across);
        ring->setPieSize(size);
        ring->setHoleSize(std::min(size, 2 * kRingHoleRadius / across));
    });
    return viewOf(chart, parent);
}

}  // namespace sk
