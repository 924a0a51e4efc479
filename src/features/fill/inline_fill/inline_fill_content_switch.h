#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGraphicsOpacityEffect;
class QStackedLayout;

namespace sk {

// Shows one of its views at a time; a view that comes in fades in over 320 ms (ease-out cubic)
// on the animation seams' clock and frames.
class InlineFillContentSwitch final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSwitchMs = 320;

    explicit InlineFillContentSwitch(const AnimationSeams& seams, QWidget* parent = nullptr);
    ~InlineFillContentSwitch() override;

    // Takes the view (once) and brings it in; the view on screen already stays as it is.
    void showView(QWidget* view);
    QWidget* currentView() const;
    bool isSwitching() const { return ticker_->isActive(); }

private:
    void advance();
    void finish();

    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    QStackedLayout* stack_;
    QPointer<QWidget> incoming_;
    QPointer<QGraphicsOpacityEffect> effect_;
    double startMs_ = 0;
};

}  // namespace sk
