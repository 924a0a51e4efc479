/*
 * Runs one widget's entry as a graphics effect. Each tick reads the clock, turns the elapsed time
 * into a frame and asks for a repaint, which draws the widget's pixmap with that frame. The
 * settled frame stops the ticker and queues the removal of the effect.
 */
#include "ui/cards/staggered_entry_animation.h"

#include "core/time/clock.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace sk {

StaggeredEntryAnimation* StaggeredEntryAnimation::play(QWidget& widget, const StaggeredEntry& entry, int position,
                                                       const AnimationSeams& seams) {
    auto* animation = new StaggeredEntryAnimation(widget, entry, position, seams);
    // The widget now owns the effect and deletes it after the entry, so a caller must not keep the
    // returned pointer beyond that.
    widget.setGraphicsEffect(animation);
    return animation;
}

StaggeredEntryAnimation::StaggeredEntryAnimation(QWidget& widget, const StaggeredEntry& entry, int position,
                                                 const AnimationSeams& seams)
    : widget_(&widget), entry_(entry), position_(position), clock_(seams.clock), ticker_(seams.makeTicker()) {
    startMicros_ = clock_->now().microsecondsSinceEpoch();
    // A default Frame is fully shown, so the starting frame is set here for any paint that comes
    // before the first tick.
    frame_ = entry_.frameAt(position_, 0);
    connect(ticker_.get(), &FrameTicker::frame, this, &StaggeredEntryAnimation::step);
    ticker_->start();
}

void StaggeredEntryAnimation::step() {
    const double elapsedMs = double(clock_->now().microsecondsSinceEpoch() - startMicros_) / 1000.0;
    frame_ = entry_.frameAt(position_, elapsedMs);
    update();
    if (!frame_.settled) return;
    ticker_->stop();
    // Dropping the effect deletes it: not from inside its own frame.
    QTimer::singleShot(0, widget_, [widget = widget_] {
        if (widget) widget->setGraphicsEffect(nullptr);
    });
}

void StaggeredEntryAnimation::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
    const QRectF bounds = boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates));
    painter->save();
    painter->setOpacity(painter->opacity() * frame_.opacity);
    // The translation precedes the scale, so the offset stays in unscaled pixels while the pixmap
    // scales about its centre.
    painter->translate(bounds.center() + QPointF(0, frame_.offset));
    painter->scale(frame_.scale, frame_.scale);
    painter->translate(-bounds.center());
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

}  // namespace sk
