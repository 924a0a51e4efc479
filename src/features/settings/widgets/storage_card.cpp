/*
 * Shows a storage measurement as a shimmer, a message, or a total with a ring and a legend.
 * showValue() stores the value and retranslate() does the rest: it sets what is visible, builds
 * the slices, hands the same list to the ring and the legend, and calls arrange() to place them. A
 * language change runs that path again over the stored value. The ring grows by time: setSlices()
 * notes the start and starts the ticker, and each frame repaints with the share that grown()
 * returns until it reaches 1.
 */
#include "features/settings/widgets/storage_card.h"

#include "core/time/clock.h"
#include "ui/loading/app_skeletonizer.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

#include <algorithm>

namespace sk {
namespace {

// In the widget of 180 the ring's diameter of 132 leaves a margin of 24 on each side.
constexpr double kRingOuter = 66;  // the hole's 42 and the ring's 24
constexpr double kRingInner = 42;
constexpr double kGapDegrees = 3;

// A slice's colour as the legend's 12-pixel dot.
QPixmap legendDot(const QColor& color) {
    // A new pixmap holds undefined pixels, so it must be cleared to transparent or the corners
    // around the dot would show them.
    QPixmap circle(12, 12);
    circle.fill(Qt::transparent);
    QPainter painter(&circle);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(0, 0, 12, 12);
    return circle;
}

}  // namespace

// One legend row: the slice's dot, its label over the size and percent.
StorageCard::LegendRow StorageCard::makeLegendRow(QWidget* parent) {
    // The labels are children of the tile and the tile belongs to `parent`, so deleting the tile
    // removes the whole row. The struct itself owns nothing.
    LegendRow row;
    row.tile = new QWidget(parent);
    row.tile->setObjectName(QStringLiteral("StorageLegendTile"));
    // Without this the tile would not paint the background colour that showLegendRow() puts in its
    // palette.
    row.tile->setAutoFillBackground(true);
    auto* line = new QHBoxLayout(row.tile);
    line->setContentsMargins(10, 8, 10, 8);
    row.dot = new QLabel(row.tile);
    line->addWidget(row.dot, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    row.name = new QLabel(row.tile);
    row.name->setFont(sizedFont(row.name->font(), 14, QFont::DemiBold));
    row.figures = new QLabel(row.tile);
    row.figures->setObjectName(QStringLiteral("StorageLegendLine"));
    row.figures->setFont(sizedFont(row.figures->font(), 12, QFont::Normal));
    row.figures->setForegroundRole(QPalette::PlaceholderText);
    texts->addWidget(row.name);
    texts->addWidget(row.figures);
    line->addLayout(texts, 1);
    return row;
}

// Serves both new and kept rows: every call sets the texts and takes the background from the
// current scheme.
void StorageCard::showLegendRow(LegendRow& row, const QString& label, const QString& line, const QColor& color) {
    QPalette palette = row.tile->palette();
    palette.setColor(QPalette::Window, blendOver(installedColorScheme().onSurface, 0.05, installedColorScheme().surface));
    row.tile->setPalette(palette);
    // A new row holds an invalid QColor, which differs from a slice's colour, so its first call
    // draws the dot. Later calls draw it again only when the colour changes.
    if (row.color != color) {
        row.dot->setPixmap(legendDot(color));
        row.color = color;
    }
    row.name->setText(label);
    row.figures->setText(line);
}

StorageDonut::StorageDonut(QWidget* parent, const AnimationSeams& seams)
    : QWidget(parent), clock_(seams.clock), ticker_(seams.makeTicker()) {
    setFixedSize(kSide, kSide);
    connect(ticker_.get(), &FrameTicker::frame, this, [this] {
        // The repaint still follows after the ticker stops, so the last frame shows the ring at
        // its full size.
        if (grown() >= 1.0) ticker_->stop();
        update();
    });
}

StorageDonut::~StorageDonut() = default;

void StorageDonut::setSlices(std::vector<StorageSlice> slices) {
    // Equal slices leave the ring as it is, so showing the same figures again does not replay the
    // growth. The comparison covers the label too, so slices with newly translated labels do start
    // it again.
    if (slices == slices_) return;
    slices_ = std::move(slices);
    // The start time must be set before the next paint, as grown() measures from it.
    startMicros_ = clock_->now().microsecondsSinceEpoch();
    ticker_->start();
    update();
}

double StorageDonut::grown() const {
    const std::int64_t elapsed = clock_->now().microsecondsSinceEpoch() - startMicros_;
    // After 75 ms this is 75000 / 150000 = 0.5. The clamp holds it at 1 once the time is over and
    // at 0 if the clock steps back.
    return std::clamp(double(elapsed) / double(kGrowMicros), 0.0, 1.0);
}

void StorageDonut::paintEvent(QPaintEvent*) {
    if (slices_.empty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QRectF outer(centre - QPointF(kRingOuter, kRingOuter), QSizeF(2 * kRingOuter, 2 * kRingOuter));
    const QRectF inner(centre - QPointF(kRingInner, kRingInner), QSizeF(2 * kRingInner, 2 * kRingInner));
    // The sections are sized by the sum of the slices, not by the measured total, so together they
    // fill the circle even if the two differ.
    qint64 total = 0;
    for (const StorageSlice& slice : slices_) total += slice.bytes;
    // A single slice has no neighbour and gets no gap. Three slices give up 9 degrees and share
    // 351 at full growth, so one with a third of the bytes sweeps 117. Only the sections grow; the
    // gaps keep their width from the first frame.
    const double gaps = slices_.size() > 1 ? kGapDegrees * double(slices_.size()) : 0.0;
    const double sweepable = (360.0 - gaps) * grown();
    QFont label = sizedFont(font(), 11, QFont::Bold);
    painter.setFont(label);
    double start = 90.0;  // Qt counts anticlockwise from three o'clock
    for (const StorageSlice& slice : slices_) {
        // The lower bound of 1 prevents a division by zero.
        const double sweep = sweepable * double(slice.bytes) / double(std::max<qint64>(total, 1));
        QPainterPath section;
        section.arcMoveTo(outer, start);
        // The negative sweep runs clockwise along the outer edge. The next arc joins it with a
        // straight side and returns along the inner edge, and closing the path draws the other
        // side.
        section.arcTo(outer, start, -sweep);
        section.arcTo(inner, start - sweep, sweep);
        section.closeSubpath();
        painter.fillPath(section, slice.color);
        // The label sits at the middle angle, halfway through the ring at radius 54. A first
        // section of 90 degrees has its middle at 45, so the label is centred 38.2 right of and
        // 38.2 above the centre. The sine is subtracted because y grows downwards on screen.
        const double middle = (start - sweep / 2.0) * M_PI / 180.0;
        const double radius = (kRingOuter + kRingInner) / 2.0;
        const QPointF at(centre.x() + radius * std::cos(middle), centre.y() - radius * std::sin(middle));
        painter.setPen(Qt::white);
        // The text is the slice's final percent from the first frame on; only its position moves
        // while the ring grows.
        painter.drawText(QRectF(at - QPointF(20, 8), QSizeF(40, 16)), Qt::AlignCenter, storageRingPercent(slice.percent));
        // Moves on clockwise past the section and its gap. With three full-grown slices the steps
        // add up to 351 + 9 = 360, so the last gap ends at twelve o'clock.
        start -= sweep + (slices_.size() > 1 ? kGapDegrees : 0.0);
    }
}

StorageCard::StorageCard(QWidget* parent, const AnimationSeams& seams) : QWidget(parent) {
    setObjectName(QStringLiteral("StorageCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    heading_ = new QLabel(this);
    heading_->setFont(sizedFont(heading_->font(), 16, QFont::DemiBold));
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("StorageTotal"));
    total_->setFont(sizedFont(total_->font(), 16, QFont::DemiBold));
    QPalette primary = total_->palette();
    primary.setColor(QPalette::WindowText, installedColorScheme().primary);
    total_->setPalette(primary);
    header->addWidget(heading_, 1);
    header->addWidget(total_);
    column->addLayout(header);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("StorageMessage"));
    message_->setWordWrap(true);
    column->addWidget(message_);

    // The shimmer stands in for a card of made-up figures while the real ones are measured.
    auto* placeholder = new QWidget;
    auto* placeholderColumn = new QVBoxLayout(placeholder);
    placeholderColumn->setContentsMargins(0, 0, 0, 0);
    placeholderColumn->setSpacing(10);
    placeholderColumn->addWidget(new QLabel(QStringLiteral("128 MB"), placeholder));
    auto* bar = new QProgressBar(placeholder);
    // An empty range makes Qt show a busy bar without a fixed value.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    placeholderColumn->addWidget(bar);
    LegendRow forms = makeLegendRow(placeholder);
    // The explicit context is the one buildStorageSlices() uses, so the placeholder and the real
    // legend share their translations.
    showLegendRow(forms, QCoreApplication::translate("StorageCard", "Forms"), QStringLiteral("24 MB • 24.0%"),
                  QColor(0x2E7DFF));
    placeholderColumn->addWidget(forms.tile);
    LegendRow records = makeLegendRow(placeholder);
    showLegendRow(records, QCoreApplication::translate("StorageCard", "Saved Records"), QStringLiteral("88 MB • 68.0%"),
                  QColor(0xE53935));
    placeholderColumn->addWidget(records.tile);
    skeleton_ = new AppSkeletonizer(placeholder, true, this, seams);
    // The shimmer is drawn over the card's own surface, not the window's.
    QPalette surface = skeleton_->palette();
    surface.setColor(QPalette::Window, installedColorScheme().surface);
    skeleton_->setPalette(surface);
    column->addWidget(skeleton_);

    chartArea_ = new QWidget(this);
    chartLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, chartArea_);
    chartLayout_->setContentsMargins(0, 0, 0, 0);
    donut_ = new StorageDonut(chartArea_, seams);
    legend_ = new QWidget(chartArea_);
    legend_->setObjectName(QStringLiteral("StorageLegend"));
    auto* legendColumn = new QVBoxLayout(legend_);
    legendColumn->setContentsMargins(0, 0, 0, 0);
    legendColumn->setSpacing(10);
    // This stretch must remain the last item; showLegend() inserts its rows in front of it.
    legendColumn->addStretch(1);
    chartLayout_->addWidget(donut_, 0, Qt::AlignCenter);
    chartLayout_->addWidget(legend_, 1);
    column->addWidget(chartArea_);
    // `value_` starts as loading, so this first call shows the shimmer before showValue() is ever
    // called.
    retranslate();
}

bool StorageCard::isLoading() const { return value_.isLoading(); }

bool StorageCard::chartBesideLegend() const { return chartLayout_->direction() == QBoxLayout::LeftToRight; }

void StorageCard::showValue(const AsyncValue<StorageInfo>& value) {
    value_ = value;
    retranslate();
}

void StorageCard::showLegend(const std::vector<StorageSlice>& slices) {
    // The rows are kept and given the new figures: made again at every value, each new row would be
    // polished and shown a turn later and have the page laid out again.
    auto* column = static_cast<QVBoxLayout*>(legend_->layout());
    // Deleting a tile also takes it out of the layout. It has to happen before pop_back(), which
    // drops the only pointer to it.
    while (legendRows_.size() > slices.size()) {
        delete legendRows_.back().tile;
        legendRows_.pop_back();
    }
    while (legendRows_.size() < slices.size()) {
        legendRows_.push_back(makeLegendRow(legend_));
        // The index puts the new row after the existing ones and before the stretch: a third row
        // goes in at 2 and the stretch moves to 3.
        column->insertWidget(int(legendRows_.size()) - 1, legendRows_.back().tile);
    }
    // Both lists have the same length by now, so row n shows slice n in the order the ring draws
    // them.
    for (std::size_t n = 0; n < slices.size(); ++n)
        showLegendRow(legendRows_[n], slices[n].label, storageLegendLine(slices[n]), slices[n].color);
}

void StorageCard::retranslate() {
    heading_->setText(tr("Storage"));
    const bool loading = value_.isLoading();
    const bool failed = value_.hasError();
    // hasData() is tested first because data() is read only when there is a value. With a total of
    // 0 the total line stays visible beside the message, while the chart is hidden.
    const bool empty = value_.hasData() && value_.data().totalBytes == 0;
    skeleton_->setVisible(loading);
    total_->setVisible(value_.hasData());
    message_->setVisible(failed || empty);
    chartArea_->setVisible(value_.hasData() && !empty);
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, failed ? installedColorScheme().error : installedColorScheme().onSurfaceVariant);
    message_->setPalette(palette);
    if (failed) message_->setText(tr("Unable to calculate storage"));
    if (empty) message_->setText(tr("No data stored yet"));
    // Without data the ring and the legend keep their earlier figures, but the chart area holding
    // them is already hidden.
    if (!value_.hasData()) return;
    total_->setText(value_.data().formattedTotal());
    const std::vector<StorageSlice> slices = buildStorageSlices(value_.data());
    donut_->setSlices(slices);
    showLegend(slices);
    arrange();
}

// At a width of 680 the ring stands beside the legend, at 679 above it. It runs on every resize
// and after new data, so the direction always comes from the current width.
void StorageCard::arrange() {
    const bool beside = width() >= kStorageChartBesideFromWidth;
    chartLayout_->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    chartLayout_->setSpacing(beside ? 20 : 16);
}

void StorageCard::resizeEvent(QResizeEvent* event) {
    arrange();
    QWidget::resizeEvent(event);
}

void StorageCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
