/*
 * A tick of the frame ticker asks for a repaint, and the repaint works its frame out from the
 * clock alone, so late or dropped ticks make the animation coarser but never slower.
 */
#include "ui/loading/form_title_splash_loader_view.h"

#include "core/time/clock.h"
#include "ui/loading/form_title_splash_loaders.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {

FormTitleSplashLoaderView::FormTitleSplashLoaderView(int index, int size, const AnimationSeams& seams, QWidget* parent)
    : QWidget(parent), index_(index), clock_(seams.clock), ticker_(seams.makeTicker()),
      startMicros_(clock_->now().microsecondsSinceEpoch()) {
    setFixedSize(size, size);
    connect(ticker_.get(), &FrameTicker::frame, this, qOverload<>(&QWidget::update));
}

// Ticks run from show to hide, but the start time stays that of construction. A view shown again
// therefore goes on from where the clock now stands, not from its first frame.
void FormTitleSplashLoaderView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ticker_->start();
}

void FormTitleSplashLoaderView::hideEvent(QHideEvent* event) {
    ticker_->stop();
    QWidget::hideEvent(event);
}

void FormTitleSplashLoaderView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double seconds = static_cast<double>(clock_->now().microsecondsSinceEpoch() - startMicros_) / 1e6;
    paintFormTitleSplashLoader(painter, index_, QRectF(rect()), seconds, installedColorScheme());
}

}  // namespace sk
