/*
 * Reduces a panel's content, hover, press and focus flags to one shown-or-hidden target and fades
 * between the two. The setters change flags and hand over to `retarget`, which acts only when
 * `isShown` differs from the last target. From then on the ticker emits `changed` per frame, and
 * `opacity` is worked out from the clock at each call, not stored.
 */
#include "features/home/home_panel_chrome.h"

#include "core/time/clock.h"

#include <QEasingCurve>

#include <algorithm>

namespace sk {

HomePanelChrome::HomePanelChrome(const AnimationSeams& seams, TimerSource* timers, QObject* parent)
    : QObject(parent), clock_(seams.clock), timers_(timers), ticker_(seams.makeTicker()) {
    connect(ticker_.get(), &FrameTicker::frame, this, [this] {
        if (rawProgress() >= 1) {
            // Clearing the start makes `rawProgress` return 1 from now on, so the opacity rests at
            // its target.
            ticker_->stop();
            fadeStart_.reset();
        }
        Q_EMIT changed();
    });
}

HomePanelChrome::~HomePanelChrome() = default;

void HomePanelChrome::setHasContent(bool hasContent) {
    if (hasContent == hasContent_) return;
    hasContent_ = hasContent;
    hide_.reset();
    hovering_ = interaction_ = false;
    retarget();
}

void HomePanelChrome::hover(bool on) {
    if (!hasContent_) return;
    hide_.reset();
    hovering_ = on;
    if (!on && interaction_) startHideTimer();
    retarget();
}

void HomePanelChrome::pointerInteraction() {
    if (!hasContent_) return;
    hide_.reset();
    interaction_ = true;
    startHideTimer();
    retarget();
}

void HomePanelChrome::focusInside(bool inside) {
    if (inside == focused_) return;
    focused_ = inside;
    retarget();
}

void HomePanelChrome::startHideTimer() {
    if (!timers_) {
        // `hover` has already stored the new state, so a leaving pointer clears the press here
        // too.
        interaction_ = hovering_;
        return;
    }
    hide_ = timers_->callAfter(kHideAfter, [this] {
        // The press stays set under the pointer, so that leaving starts a fresh countdown.
        if (hovering_) return;
        interaction_ = false;
        retarget();
    });
}

bool HomePanelChrome::isShown() const { return !hasContent_ || hovering_ || interaction_ || focused_; }

double HomePanelChrome::rawProgress() const {
    if (!fadeStart_ || !clock_) return 1;
    const double elapsed = double(clock_->now().microsecondsSinceEpoch() - fadeStart_->microsecondsSinceEpoch()) / 1000.0;
    return std::clamp(elapsed / kFadeMilliseconds, 0.0, 1.0);
}

double HomePanelChrome::opacity() const {
    const double to = target_ ? 1 : 0;
    const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(rawProgress());
    return from_ + (to - from_) * eased;
}

void HomePanelChrome::retarget() {
    const bool target = isShown();
    if (target == target_) return;
    // Must come before the target and start change: a fade-out turned back at 90 ms stands at 1 -
    // 0.875 = 0.125 and rises from there without a jump.
    from_ = opacity();
    target_ = target;
    if (clock_) {
        fadeStart_ = clock_->now();
        ticker_->start();
    }
    Q_EMIT changed();
}

}  // namespace sk
