#pragma once

#include "core/time/timestamp.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <optional>

namespace sk {

// Pages side by side, one showing at a time (the onboarding flow, the home page's featured
// panels). Going to another page slides it in on the injected clock along the motion's curve; the
// page that leaves slides out as a picture of itself, so from the first frame on only the new page
// takes focus and clicks. Before the pager shows, a page is set without a slide. Main thread only.
class SlidingPager final : public QWidget {
    Q_OBJECT
public:
    struct Motion {
        enum class Curve { easeInOutCubic, easeOut };
        int milliseconds;
        Curve curve;
    };
    static constexpr Motion kOnboardingSlide{420, Motion::Curve::easeInOutCubic};

    // The pager owns the pages.
    SlidingPager(QList<QWidget*> pages, QWidget* parent, const AnimationSeams& seams, Motion motion);
    ~SlidingPager() override;

    int currentIndex() const { return current_; }
    QWidget* page(int index) const { return pages_.value(index); }
    bool isSliding() const { return slideStart_.has_value(); }

    // Shows the page; a slide still running ends first.
    void setCurrentIndex(int index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onFrame();
    void place(double progress);
    void finishSlide();

    QList<QWidget*> pages_;
    Motion motion_;
    int current_ = 0;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    std::optional<Timestamp> slideStart_;
    QPixmap leaving_;
    int direction_ = 1;  // 1: the new page comes from the right
    double progress_ = 1;
};

}  // namespace sk
