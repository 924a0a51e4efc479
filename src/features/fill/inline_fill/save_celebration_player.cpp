/*
 * Keeps one overlay as a child of the top-level window, moves to a new one when the window
 * differs, and starts the confetti through a delayed call.
 */
#include "features/fill/inline_fill/save_celebration_player.h"

#include "features/fill/inline_fill/save_success_celebration_overlay.h"

#include <QEvent>
#include <QWidget>

namespace sk {

SaveCelebrationPlayer::SaveCelebrationPlayer(TimerSource& timers, AnimationSeams animation, QObject* parent)
    : QObject(parent), timers_(timers), animation_(std::move(animation)) {}

// The overlay belongs to the window but listens to confetti_, so it goes first, while that member
// is still alive.
SaveCelebrationPlayer::~SaveCelebrationPlayer() { delete overlay_; }

void SaveCelebrationPlayer::play(QWidget& window) {
    QWidget* top = window.window();
    if (!overlay_ || overlay_->parentWidget() != top) {
        delete overlay_;
        overlay_ = new SaveSuccessCelebrationOverlay(&confetti_, top, animation_);
        top->installEventFilter(this);
    }
    confetti_.stop();
    pending_ = timers_.callAfter(kStartDelay, [this] {
        // The window may have been destroyed during the delay, taking the overlay with it.
        if (!overlay_) return;
        overlay_->setGeometry(overlay_->parentWidget()->rect());
        overlay_->show();
        overlay_->raise();
        confetti_.play();
    });
}

bool SaveCelebrationPlayer::eventFilter(QObject* watched, QEvent* event) {
    // An earlier window keeps its filter, so its events are told apart here.
    if (overlay_ && watched == overlay_->parentWidget() && event->type() == QEvent::Resize)
        overlay_->setGeometry(overlay_->parentWidget()->rect());
    return QObject::eventFilter(watched, event);
}

}  // namespace sk
