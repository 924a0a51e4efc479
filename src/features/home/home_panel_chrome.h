#pragma once

#include "core/time/timer_source.h"
#include "core/time/timestamp.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace sk {

// When a featured panel's chrome (its header and overlay laid over the content, with the scrim
// under them) shows, and how far it has faded: always for a panel without content of its own;
// otherwise while the pointer is over the panel, while the keyboard's focus is inside it, and
// after a press until 3 seconds after the last press or after the pointer left, whichever is
// later. It fades in and out over 180 ms, easing out, on the frame ticker. Main thread only.
class HomePanelChrome final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeMilliseconds = 180;
    static constexpr std::chrono::milliseconds kHideAfter{3000};

    // `timers` must outlive the chrome; without them the chrome hides as the pointer leaves.
    HomePanelChrome(const AnimationSeams& seams, TimerSource* timers, QObject* parent = nullptr);
    ~HomePanelChrome() override;

    // A panel with content of its own shows its chrome only as said above.
    void setHasContent(bool hasContent);
    void hover(bool on);
    void pointerInteraction();
    void focusInside(bool inside);

    bool isShown() const;
    // 0 (hidden) to 1 (shown), mid-fade or settled.
    double opacity() const;

signals:
    void changed();

private:
    void startHideTimer();
    void retarget();
    double rawProgress() const;

    const Clock* clock_;
    TimerSource* timers_;
    std::unique_ptr<FrameTicker> ticker_;
    std::unique_ptr<PlannedCall> hide_;
    bool hasContent_ = false;
    bool hovering_ = false;
    bool interaction_ = false;
    bool focused_ = false;
    bool target_ = true;
    double from_ = 1;
    std::optional<Timestamp> fadeStart_;
};

}  // namespace sk
