/*
 * Shows one page at a time and slides between them. setCurrentIndex() takes a picture of the
 * leaving page, swaps the two pages' visibility and starts the ticker; each frame turns elapsed
 * clock time into progress for place(), which moves the live page while paintEvent() draws the
 * picture beside it. slideStart_ is set only while a slide runs, and progress_ lets a resize place
 * the page again.
 */
#include "ui/widgets/layout/sliding_pager.h"

#include "core/time/clock.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

// Maps the share of time passed to the share of the way covered. Easing in and out, 0.25 gives
// 0.0625 and 0.75 gives 0.9375.
double slideCurveAt(SlidingPager::Motion::Curve curve, double x) {
    if (curve == SlidingPager::Motion::Curve::easeOut) return 1 - (1 - x) * (1 - x);
    return x < 0.5 ? 4 * x * x * x : 1 - (-2 * x + 2) * (-2 * x + 2) * (-2 * x + 2) / 2;
}

}  // namespace

SlidingPager::SlidingPager(QList<QWidget*> pages, QWidget* parent, const AnimationSeams& seams, Motion motion)
    : QWidget(parent), pages_(std::move(pages)), motion_(motion), clock_(seams.clock), ticker_(seams.makeTicker()) {
    for (QWidget* page : pages_) {
        page->setParent(this);
        page->setVisible(page == pages_.value(current_));
    }
    connect(ticker_.get(), &FrameTicker::frame, this, &SlidingPager::onFrame);
}

SlidingPager::~SlidingPager() = default;

void SlidingPager::setCurrentIndex(int index) {
    if (index < 0 || index >= pages_.size() || index == current_) return;
    // Must come before current_ changes: finishSlide() brings pages_[current_] to rest, and that
    // has to be the page now leaving, so that its picture is taken from there.
    if (isSliding()) finishSlide();
    QWidget* leaving = pages_[current_];
    QWidget* arriving = pages_[index];
    direction_ = index > current_ ? 1 : -1;
    current_ = index;
    if (!isVisible()) {
        leaving->hide();
        arriving->show();
        place(1);
        return;
    }
    leaving_ = leaving->grab();
    leaving->hide();
    arriving->show();
    slideStart_ = clock_->now();
    place(0);
    ticker_->start();
}

void SlidingPager::onFrame() {
    if (!slideStart_) return;
    const double elapsed = static_cast<double>(clock_->now().microsecondsSinceEpoch() -
                                               slideStart_->microsecondsSinceEpoch()) / 1000.0;
    if (elapsed >= motion_.milliseconds) {
        finishSlide();
        return;
    }
    // If the clock is set back during a slide, elapsed turns negative and the lower bound holds
    // the page at its start.
    place(slideCurveAt(motion_.curve, std::clamp(elapsed / motion_.milliseconds, 0.0, 1.0)));
}

void SlidingPager::finishSlide() {
    ticker_->stop();
    slideStart_.reset();
    leaving_ = {};
    place(1);
}

void SlidingPager::place(double progress) {
    progress_ = progress;
    // At progress 0.25 in a pager 400 wide, a page coming from the right stands at 300 and the
    // leaving picture at -100, so their edges meet.
    const int offset = static_cast<int>(std::lround((1 - progress) * width())) * direction_;
    pages_[current_]->setGeometry(rect().translated(offset, 0));
    update();
}

void SlidingPager::paintEvent(QPaintEvent*) {
    if (leaving_.isNull()) return;
    QPainter painter(this);
    const double offset = -progress_ * width() * direction_;
    painter.drawPixmap(QPointF(offset, 0), leaving_);
}

void SlidingPager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(progress_);
}

QSize SlidingPager::sizeHint() const {
    QSize hint(0, 0);
    for (const QWidget* page : pages_) hint = hint.expandedTo(page->sizeHint());
    return hint;
}

QSize SlidingPager::minimumSizeHint() const { return {0, 0}; }

}  // namespace sk
