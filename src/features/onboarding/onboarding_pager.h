#pragma once

#include "core/time/timestamp.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <optional>

namespace sk {

// The pages of the onboarding flow side by side, one showing at a time. Going to another page
// slides it in over 420 ms of the injected clock with an ease-in-out cubic curve; the page that
// leaves slides out as a picture of itself, so from the first frame on only the new page takes
// focus and clicks. Before the pager shows, a page is set without a slide. Main thread only.
class OnboardingPager final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMilliseconds = 420;

    // The pager owns the pages.
    explicit OnboardingPager(QList<QWidget*> pages, QWidget* parent = nullptr,
                             const AnimationSeams& seams = AnimationSeams::system());
    ~OnboardingPager() override;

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
    int current_ = 0;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    std::optional<Timestamp> slideStart_;
    QPixmap leaving_;
    int direction_ = 1;  // 1: the new page comes from the right
    double progress_ = 1;
};

}  // namespace sk
