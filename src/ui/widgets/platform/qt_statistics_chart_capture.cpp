/*
 * Renders a statistics visual to PNG bytes without showing a window. The frame's height is worked
 * out first, then a pie or bar chart is built from the entries, placed in a graphics scene and
 * painted into an image. Layout stays in logical pixels throughout; only the image holds more
 * pixels, through its device pixel ratio.
 */
#include "ui/widgets/platform/qt_statistics_chart_capture.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

constexpr int kFrameWidth = 868;
constexpr int kChartCardPadding = 24;
constexpr double kPixelRatio = 2.2;
constexpr int kLegendRowHeight = 34;
// The colour of an entry without one of its own.
constexpr QRgb kDefaultEntryColor = qRgb(69, 90, 100);

// The style's override for the item wins over the entry's own colour, and the default serves when
// neither is set.
QColor entryColor(const StatisticsVisualDisplay& visual, const StatisticsChartEntry& entry) {
    if (const auto* chosen = visual.style.itemColorOverrides.find(entry.itemId)) return QColor::fromRgba(*chosen);
    return QColor::fromRgba(entry.colorValue.value_or(kDefaultEntryColor));
}

// The least height the chart, its legend and the card's padding take (logical pixels).
int minimumHeight(const StatisticsVisualDisplay& visual) {
    const int height = visual.style.height;
    if (!visual.style.showLegend) return height + 36 + 48;
    // Three entries are counted to a legend row, and no entries still count as one row: 7 entries
    // give 3 rows, so a height of 300 becomes 300 + 102 + 54 + 48 = 504.
    const int legendRows = std::max(1, static_cast<int>(std::ceil(visual.entries.size() / 3.0)));
    return height + legendRows * kLegendRowHeight + 54 + 48;
}

// The chart is returned without an owner, so the caller must give it one; the series and axes
// added here belong to it.
QChart* chartOf(const StatisticsVisualDisplay& visual) {
    auto* chart = new QChart;
    chart->setBackgroundBrush(Qt::white);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setVisible(visual.style.showLegend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    if (visual.style.kind == StatisticsVisualStyleKind::pieChart) {
        auto* pie = new QPieSeries;
        for (const StatisticsChartEntry& entry : visual.entries) {
            QPieSlice* slice = pie->append(entry.label, entry.value);
            slice->setBrush(entryColor(visual, entry));
            // A slice of zero has no visible area, so its label stays hidden even when labels are
            // on.
            slice->setLabelVisible(visual.style.showLabels && entry.value > 0);
        }
        chart->addSeries(pie);
        return chart;
    }
    auto* bars = new QStackedBarSeries;
    QStringList labels;
    double highest = 0;
    for (const StatisticsChartEntry& entry : visual.entries) {
        auto* set = new QBarSet(entry.label);
        set->setColor(entryColor(visual, entry));
        // Each entry its own set, so it keeps its own colour: nothing but its own column holds a value.
        for (qsizetype i = 0; i < visual.entries.size(); ++i) *set << (visual.entries[i].itemId == entry.itemId ? entry.value : 0);
        bars->append(set);
        labels << entry.label;
        highest = std::max(highest, entry.value);
    }
    bars->setLabelsVisible(visual.style.showLabels);
    chart->addSeries(bars);
    auto* categories = new QBarCategoryAxis;
    categories->append(labels);
    chart->addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);
    auto* values = new QValueAxis;
    // With no value above zero the axis runs from 0 to 1, since a range from 0 to 0 would have no
    // extent.
    values->setRange(0, highest > 0 ? highest : 1);
    chart->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);
    return chart;
}

}  // namespace

QCoro::Task<std::optional<QByteArray>> QtStatisticsChartCapture::captureVisual(StatisticsVisualDisplay visual) {
    const QSize frame(kFrameWidth, minimumHeight(visual));
    QGraphicsScene scene;
    QChart* chart = chartOf(visual);
    // The scene takes ownership of the chart and deletes it when the coroutine's frame goes.
    scene.addItem(chart);
    chart->setGeometry(QRectF(kChartCardPadding, kChartCardPadding, frame.width() - 2 * kChartCardPadding,
                              frame.height() - 2 * kChartCardPadding));
    scene.setSceneRect(QRectF(QPointF(0, 0), frame));

    // The size is rounded to whole pixels: 868 * 2.2 = 1909.6 gives a width of 1910.
    QImage image(frame * kPixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kPixelRatio);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), frame), scene.sceneRect());
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || png.isEmpty()) co_return std::nullopt;
    co_return png;
}

}  // namespace sk
