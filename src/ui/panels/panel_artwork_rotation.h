#pragma once

#include "core/time/timestamp.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QObject>

#include <memory>

namespace sk {

// Turns the panel's artwork on the animation clock while it runs; stopping keeps the angle where
// it stands, and starting again goes on from there. `turned` only when the angle moved by half a
// degree or more, so the slow turn repaints a few times a second, not every frame.
class PanelArtworkRotation final : public QObject {
    Q_OBJECT
public:
    explicit PanelArtworkRotation(const AnimationSeams& seams, QObject* parent = nullptr);

    // Starts or stops the turn; nothing happens when it already is so.
    void setRunning(bool running);
    bool isRunning() const { return ticker_->isActive(); }
    double angle() const { return angle_; }

Q_SIGNALS:
    void turned();

private:
    std::int64_t turnedMicroseconds() const;
    void onFrame();

    const Clock& clock_;
    std::unique_ptr<FrameTicker> ticker_;
    Timestamp startedAt_;
    std::int64_t turnedBefore_ = 0;  // what earlier runs turned
    double angle_ = 0;
};

}  // namespace sk
