/*
 * Draws daily activity as bars on a value axis, using only QPainter. axisValues chooses the grid
 * values and barLabels formats the dates; paintEvent calls both on every repaint and maps values
 * to pixels through one scale, so grid and bars always agree. The chart data is fixed at
 * construction, while colours and locale are read afresh each time.
 */
#include "features/account/usage_activity_chart_view.h"

#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace sk {
namespace {

// A step of 1, 2 or 5 times a power of ten that puts about four lines under the top.
double automaticStep(double top) {
    // For a top of 12 the rough step is 3 and the power 1; 1 and 2 are too small, so the step is 5
    // and the lines fall at 0, 5 and 10.
    const double rough = top / 4.0;
    // The top must be above zero: the logarithm of zero is not finite, and a step of zero would
    // keep the loop in axisValues from ending.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    // Reached when the rough step lies above five powers. A top of 37 gives 9.25, so the step
    // becomes 10.
    return 10.0 * power;
}

}  // namespace

UsageActivityChartView::UsageActivityChartView(UsageActivityChart chart, QWidget* parent)
    : QWidget(parent), chart_(std::move(chart)) {
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

std::vector<double> UsageActivityChartView::axisValues() const {
    const double step = chart_.unitSteps() ? 1.0 : automaticStep(chart_.top);
    std::vector<double> values;
    // Each value is a multiple of the step, not a running sum, so rounding errors do not build up.
    // The small tolerance keeps a line that falls exactly on the top, such as 20 with a step of 5.
    for (int i = 0; i * step <= chart_.top + 1e-9; ++i) values.push_back(i * step);
    return values;
}

QStringList UsageActivityChartView::barLabels() const {
    QStringList labels;
    const QString locale = defaultFormattingLocale();
    for (const UsageChartBar& bar : chart_.bars) labels << formatWithLocaleFallback(bar.date, QStringLiteral("d MMM"), locale);
    return labels;
}

QSize UsageActivityChartView::sizeHint() const { return {360, kHeight}; }

void UsageActivityChartView::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Room is kept on the left for the values and below for the dates. A 360 by 220 widget leaves
    // a plot 322 wide and 182 high, from x 34 to 356 and y 4 to 186.
    const QRectF plot(kAxisReserve, 4, width() - kAxisReserve - 4, height() - kAxisReserve - 4);
    // Pixels grow downwards, so a value of 0 maps to the bottom of the plot and the chart's top to
    // its upper edge. In a plot from 4 to 186, half the top lands at 95.
    auto yOf = [&](double value) { return plot.bottom() - value / chart_.top * plot.height(); };

    QFont small = font();
    small.setPixelSize(11);
    painter.setFont(small);
    for (const double value : axisValues()) {
        const double y = yOf(value);
        painter.setPen(QPen(withOpacity(scheme.outlineVariant, 0.45), 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(scheme.onSurfaceVariant);
        // The text box is 16 px high and centred on its grid line, and ends 6 px short of the
        // plot.
        painter.drawText(QRectF(0, y - 8, kAxisReserve - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(static_cast<long long>(std::llround(value))));
    }

    const QStringList labels = barLabels();
    const int count = static_cast<int>(chart_.bars.size());
    // Each bar is centred in an equal share of the width: seven bars in 322 px get 46 px each, the
    // first centred at x 57. The check avoids dividing by zero when there are no bars.
    const double slot = count > 0 ? plot.width() / count : plot.width();
    for (int i = 0; i < count; ++i) {
        const double centre = plot.left() + slot * (i + 0.5);
        const QRectF back(centre - kBarWidth / 2.0, yOf(chart_.top), kBarWidth, plot.height());
        QPainterPath backPath;
        backPath.addRoundedRect(back, kBarRadius, kBarRadius);
        painter.fillPath(backPath, withOpacity(scheme.primary, 0.08));

        const double top = yOf(static_cast<double>(chart_.bars[static_cast<std::size_t>(i)].value));
        // A day with a value of zero shows only the faint background bar.
        if (plot.bottom() - top > 0) {
            // Rounded top corners only: the rounded rectangle reaches below the axis and is cut there.
            QPainterPath bar;
            bar.addRoundedRect(QRectF(back.left(), top, kBarWidth, plot.bottom() - top + kBarRadius), kBarRadius,
                               kBarRadius);
            // The clip is confined to this bar by save and restore; left in place it would cut off
            // the date below and the bars that follow.
            painter.save();
            painter.setClipRect(QRectF(back.left(), top, kBarWidth, plot.bottom() - top));
            painter.fillPath(bar, scheme.primary);
            painter.restore();
        }
        painter.setPen(scheme.onSurfaceVariant);
        painter.drawText(QRectF(centre - slot / 2, plot.bottom() + 8, slot, kAxisReserve - 8),
                         Qt::AlignHCenter | Qt::AlignTop, labels.value(i));
    }
}

}  // namespace sk
