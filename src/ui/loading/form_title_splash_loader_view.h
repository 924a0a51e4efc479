#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace sk {

// One loading indicator of the form title splash catalog (paintFormTitleSplashLoader), `size`
// wide and high, animated on the injected clock while it shows, in the installed theme's colours.
class FormTitleSplashLoaderView final : public QWidget {
    Q_OBJECT
public:
    FormTitleSplashLoaderView(int index, int size, const AnimationSeams& seams, QWidget* parent = nullptr);

    int loaderIndex() const { return index_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    std::int64_t startMicros_;
};

}  // namespace sk
