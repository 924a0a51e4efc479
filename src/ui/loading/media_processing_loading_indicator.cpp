/*
 * Ticks ask for repaints from construction on, and each repaint places the three dots by the time
 * since then, so a late tick loses no time.
 */
#include "ui/loading/media_processing_loading_indicator.h"

#include "core/time/clock.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace sk {

MediaProcessingLoadingIndicator::MediaProcessingLoadingIndicator(int size, QColor color, QString label,
                                                                 QWidget* parent, const AnimationSeams& seams)
    : QWidget(parent), size_(size), color_(color), clock_(seams.clock), ticker_(seams.makeTicker()) {
    setFixedSize(size, size);
    if (label.trimmed().isEmpty()) {
        setAccessibleName({});
    } else {
        setAccessibleName(label);
        setAccessibleDescription(label);
    }
    startMicros_ = clock_->now().microsecondsSinceEpoch();
    connect(ticker_.get(), &FrameTicker::frame, this, qOverload<>(&QWidget::update));
    ticker_->start();
}

MediaProcessingLoadingIndicator::~MediaProcessingLoadingIndicator() = default;

// Each dot trails the one before it by 0.15 of the 900 ms wave, 135 ms. At 225 ms dot 0 is at its
// top, 1, and dot 1 at about 0.59. The negative half of the sine is cut to 0, so a dot rests for
// half the wave.
double MediaProcessingLoadingIndicator::dotLift(int dot, std::int64_t elapsedMs) {
    const double phase = double(elapsedMs % kWavePeriodMs) / kWavePeriodMs - dot * 0.15;
    return std::max(0.0, std::sin(phase * 2 * std::numbers::pi));
}

void MediaProcessingLoadingIndicator::paintEvent(QPaintEvent*) {
    const std::int64_t elapsedMs = (clock_->now().microsecondsSinceEpoch() - startMicros_) / 1000;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Without a colour of its own the indicator reads the theme at each paint, so it follows a
    // theme change.
    painter.setBrush(color_.isValid() ? color_ : installedColorScheme().primary);
    const double dot = size_ / 5.0;
    for (int i = 0; i < 3; ++i) {
        const double x = dot / 2 + i * dot * 1.75;
        // At size 40 a dot is 8 high; its top rests at 16 and reaches 6 at full lift.
        const double y = size_ / 2.0 - dot / 2 - dotLift(i, elapsedMs) * size_ / 4.0;
        painter.drawEllipse(QRectF(x, y, dot, dot));
    }
}

}  // namespace sk
