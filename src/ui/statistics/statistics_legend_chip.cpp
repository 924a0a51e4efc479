/*
 * Builds and paints one legend entry. The constructor works out the text, colours and font once,
 * and sizeHint and paintEvent then measure and draw from those same values, so an entry that
 * changes needs a new chip.
 */
#include "ui/statistics/statistics_legend_chip.h"

#include "ui/statistics/statistics_chart_numbers.h"
#include "ui/statistics/statistics_chart_views.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace sk {
namespace {

constexpr double kPaddingX = 9;
constexpr double kPaddingY = 5;
constexpr double kDot = 10;
constexpr double kDotGap = 8;

QColor chipTint(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

}  // namespace

StatisticsLegendChip::StatisticsLegendChip(const StatisticsChartEntry& entry, bool showPercentage,
                                           const StatisticsChartLook& look, QWidget* parent)
    : QWidget(parent),
      text_(entry.label + QStringLiteral(": ") + formatChartDisplayValue(showPercentage, entry.value)),
      colour_(statisticsEntryColour(entry, look)),
      textColour_(look.colours.onSurface),
      font_(StatisticsChartLook::font(look.bodySmall, false)) {
    setAccessibleName(text_);
}

QSize StatisticsLegendChip::sizeHint() const {
    const QFontMetricsF metrics(font_);
    // These terms mirror the horizontal layout in paintEvent: 9 + 10 + 8 + text + 9. Text 40.2
    // wide gives 76.2, rounded up to 77 so that it is not cut.
    const double width = 2 * kPaddingX + kDot + kDotGap + metrics.horizontalAdvance(text_);
    const double height = 2 * kPaddingY + std::max(kDot, metrics.height());
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

void StatisticsLegendChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on the outermost pixels; without it half the
    // stroke would fall outside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(chipTint(colour_, 0.28), 1));
    painter.setBrush(chipTint(colour_, 0.10));
    painter.drawRoundedRect(area, 9, 9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(kPaddingX, (height() - kDot) / 2, kDot, kDot));
    painter.setPen(textColour_);
    painter.setFont(font_);
    // Must match the terms of sizeHint, or the text loses the room measured for it.
    const double textLeft = kPaddingX + kDot + kDotGap;
    painter.drawText(QRectF(textLeft, 0, width() - textLeft - kPaddingX, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text_);
}

}  // namespace sk
