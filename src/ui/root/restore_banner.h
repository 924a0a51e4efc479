#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QGraphicsOpacityEffect;
class QLabel;

namespace sk {

class FormTitleSplashLoaderView;

// The banner a session restore shows across the top of the window: the loader of `loaderIndex`
// in a 28 × 28 box, then "Restore in progress" in bold and its explanation, on a rounded surface
// at 95 % opacity with a thin outline and a soft shadow, at most 560 wide. It never takes the
// mouse, so the screens beneath stay usable. Its opacity follows fadeTo() over 280 ms with an
// ease-out curve, on the injected clock and frames.
class RestoreBanner final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 560;
    static constexpr int kLoaderSize = 28;
    static constexpr std::int64_t kFadeMicros = 280'000;

    RestoreBanner(int loaderIndex, const AnimationSeams& seams, QWidget* parent = nullptr);

    // Shows at once at that opacity (no fade-in).
    void showAt(double opacity);
    // Animates from the opacity of now to `opacity`.
    void fadeTo(double opacity);
    double opacity() const;
    int loaderIndex() const;
    // Places itself at the top of the parent, centred, 12 below its top edge.
    void placeInParent();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void step();
    void retranslate();

    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    QGraphicsOpacityEffect* effect_;
    FormTitleSplashLoaderView* loader_;
    QLabel* title_;
    QLabel* explanation_;
    double from_ = 0.0;
    double to_ = 0.0;
    std::int64_t fadeStartMicros_ = 0;
};

}  // namespace sk
