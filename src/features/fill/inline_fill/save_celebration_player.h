#pragma once

#include "core/time/timer_source.h"
#include "features/fill/inline_fill/confetti_emitter.h"
#include "features/fill/inline_fill/save_success_celebration_overlay.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>

namespace sk {


// The save celebration over the whole window, so that it is seen on the page a save leads to (the
// page that saved is gone by then). Each play stops what is falling, and starts the confetti 450 ms
// later, when the next page shows; a newer play makes an older waiting one do nothing. Main thread
// only; `timers` must outlive the player.
class SaveCelebrationPlayer final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kStartDelay{450};

    explicit SaveCelebrationPlayer(TimerSource& timers, AnimationSeams animation = AnimationSeams::system(),
                                   QObject* parent = nullptr);
    ~SaveCelebrationPlayer() override;

    // Plays over `window` (its top-level widget).
    void play(QWidget& window);

    const ConfettiController& confetti() const { return confetti_; }
    SaveSuccessCelebrationOverlay* overlay() const { return overlay_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TimerSource& timers_;
    AnimationSeams animation_;
    ConfettiController confetti_;
    QPointer<SaveSuccessCelebrationOverlay> overlay_;
    std::unique_ptr<PlannedCall> pending_;
};

}  // namespace sk
