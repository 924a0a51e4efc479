#pragma once

#include "support/manual_clock.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace sk::test {

// Frames only when the test asks for them.
class ManualFrameTicker final : public FrameTicker {
public:
    void start() override { active_ = true; }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }
    void emitFrame() {
        if (active_) Q_EMIT frame();
    }

private:
    bool active_ = false;
};

// Animation time that moves only when the test advances it: a manual clock, and one manual
// ticker for every animation made through `seams()`, all framed together.
class ManualAnimation {
public:
    AnimationSeams seams() {
        return {&clock_, [this] {
                    auto ticker = std::make_unique<ManualFrameTicker>();
                    tickers_.append(ticker.get());
                    return ticker;
                }};
    }

    void advanceMilliseconds(int ms) {
        clock_.advanceMilliseconds(ms);
        for (const auto& ticker : tickers_)
            if (ticker) ticker->emitFrame();
    }

private:
    ManualClock clock_;
    QList<QPointer<ManualFrameTicker>> tickers_;
};

}  // namespace sk::test
