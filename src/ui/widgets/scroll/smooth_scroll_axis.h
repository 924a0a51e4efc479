#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QScrollBar>

#include <memory>

namespace sk {

// Eased wheel scrolling along one scroll bar. A wheel delta moves a target position, and the bar
// glides to the target along the shared easing curve. The bar stays owned by its scroll area;
// the axis only drives its value and stops when the user takes the bar (drag, keys).
class SmoothScrollAxis final : public QObject {
    Q_OBJECT
public:
    SmoothScrollAxis(QScrollBar* bar, const AnimationSeams& seams, QObject* parent = nullptr);

    // Scrolls by `delta` pixels (positive towards the end). Further deltas in the same direction
    // add to the running target; a delta the other way starts again from the current position.
    // Returns false only when the bar already rests at the edge the delta points to and the
    // edge lock has run out: the input then belongs to an enclosing view.
    bool scrollBy(double delta);

    double target() const { return target_; }
    bool isAnimating() const { return ticker_->isActive(); }
    QScrollBar* scrollBar() const { return bar_; }

signals:
    // Wheel input ran into an edge the axis keeps: `excess` pixels of it did not fit (negative
    // past the start, positive past the end). Sent when the glide arrives at the edge, or at
    // once when the bar already rests there.
    void overscrolled(double excess);

private:
    void advance();
    void stop();
    void followBar(int value);
    double nowMs() const;

    QPointer<QScrollBar> bar_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    QEasingCurve curve_;
    double position_ = 0;  // finer than the bar's whole pixels, so small deltas add up
    double from_ = 0;
    double target_ = 0;
    double startMs_ = 0;
    double edgeLockedUntilMs_ = 0;
    double pendingExcess_ = 0;  // input beyond the edge the running glide is heading for
    int direction_ = 0;
    bool driving_ = false;  // true while the axis itself sets the bar's value
};

}  // namespace sk
