/*
 * Paints the card's background, border and title itself and leaves the chart and the legend to
 * child widgets under content_. build() reserves the title's room as the layout's top margin and
 * paintEvent() draws into that room, so both must keep to the same font and inset. The children
 * receive the look when they are made, which is why a theme change runs build() again.
 */
#include "ui/statistics/statistics_chart_card.h"

#include "ui/statistics/statistics_legend_chip.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace sk {
namespace {

constexpr int kChartCardInset = 12;
constexpr int kTitleGap = 8;
constexpr int kLegendGap = 10;
constexpr int kLegendChipSpacing = 10;
constexpr int kChipRunSpacing = 8;
constexpr qreal kChartCardRadius = 12;

}  // namespace

StatisticsChartCard::StatisticsChartCard(StatisticsVisualDisplay visual, StatisticsChartCardOptions options,
                                         std::optional<StatisticsChartLook> look, QWidget* parent)
    : QWidget(parent),
      visual_(std::move(visual)),
      options_(std::move(options)),
      followsTheme_(!look),
      look_(look.value_or(StatisticsChartLook::installed())) {
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    build();
}

void StatisticsChartCard::build() {
    // The cast holds because the constructor installs a QVBoxLayout before it calls build().
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    if (content_) {
        layout->removeWidget(content_);
        // The old chart, legend and chips are all below content_ and go with it.
        delete content_;
    }
    int top = kChartCardInset;
    if (options_.title) {
        // Rounded up so the title's line fits whole: a height of 19.2 counts as 20, and the top
        // margin becomes 12 + 20 + 8 = 40.
        top += static_cast<int>(std::ceil(QFontMetricsF(StatisticsChartLook::font(look_.titleSmall, true)).height())) + kTitleGap;
    }
    layout->setContentsMargins(kChartCardInset, top, kChartCardInset, kChartCardInset);

    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool pie = visual_.style.kind == StatisticsVisualStyleKind::pieChart;
    QWidget* chart = pie ? makeStatisticsPieChart(visual_, look_, content_)
                         : makeStatisticsBarChart(visual_, options_.bars, look_, content_);
    chart->setFixedHeight(pie ? kPieChartHeight : kBarChartHeight);
    column->addWidget(chart);
    if (visual_.style.showLegend) {
        column->addSpacing(kLegendGap);
        auto* legend = new QWidget(content_);
        auto* chips = new FlowLayout(legend, kLegendChipSpacing, kChipRunSpacing);
        chips->setContentsMargins(0, 0, 0, 0);
        for (const StatisticsChartEntry& entry : visual_.entries)
            chips->addWidget(new StatisticsLegendChip(entry, visual_.style.showPercentage, look_, legend));
        column->addWidget(legend);
    }
    layout->addWidget(content_);
    // The new children paint themselves, but the border, fill and title come from the card's own
    // paintEvent() and need this to pick up a new look_.
    update();
}

void StatisticsChartCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look_.colours.outlineVariant, 1));
    painter.setBrush(look_.colours.surfaceContainerLow);
    // A pen 1 wide is centred on its path, so the half-pixel inset puts it on whole pixels: on a
    // card 100 wide the sides run at 0.5 and 99.5 and fill columns 0 and 99.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kChartCardRadius, kChartCardRadius);
    if (!options_.title) return;
    const QFont font = StatisticsChartLook::font(look_.titleSmall, true);
    painter.setFont(font);
    painter.setPen(look_.colours.onSurface);
    // The title gets the width between the insets, 796 on a card 820 wide, and a longer one ends
    // in an ellipsis.
    const QRectF line(kChartCardInset, kChartCardInset, width() - 2 * kChartCardInset, QFontMetricsF(font).height());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(*options_.title, Qt::ElideRight, line.width()));
}

void StatisticsChartCard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (followsTheme_ && event->type() == QEvent::PaletteChange) {
        const StatisticsChartLook installed = StatisticsChartLook::installed();
        // A palette event may come with the installed colours unchanged; the chart and legend are
        // then kept instead of being built again.
        if (installed.colours == look_.colours) return;
        look_ = installed;
        build();
    }
}

}  // namespace sk
