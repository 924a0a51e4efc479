#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace sk {

class Clock;

// Drives an animation frame by frame. Animations read the time from a Clock on each frame, so a
// test can move a manual clock and emit frames itself instead of waiting for a timer.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void frame();
};

// Frames from a precise timer at about 60 per second.
class TimerFrameTicker final : public FrameTicker {
public:
    explicit TimerFrameTicker(QObject* parent = nullptr);
    void start() override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer timer_;
};

// Where animations take their time and frames from. Defaults to the system clock and a timer.
struct AnimationSeams {
    const Clock* clock = nullptr;
    std::function<std::unique_ptr<FrameTicker>()> makeTicker;

    static AnimationSeams system();
};

}  // namespace sk
