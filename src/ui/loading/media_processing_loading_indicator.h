#pragma once

#include "ui/widgets/scroll/frame_ticker.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace sk {

// Three dots that rise and fall in a wave, shown while images and files are being prepared.
// With a label ("Processing...") assistive technologies hear the label; without one the
// indicator is hidden from them.
class MediaProcessingLoadingIndicator final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWavePeriodMs = 900;

    MediaProcessingLoadingIndicator(int size, QColor color = {}, QString label = {}, QWidget* parent = nullptr,
                                    const AnimationSeams& seams = AnimationSeams::system());
    ~MediaProcessingLoadingIndicator() override;

    // How far each dot has risen, 0..1, `elapsedMs` into the wave.
    static double dotLift(int dot, std::int64_t elapsedMs);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int size_;
    QColor color_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    std::int64_t startMicros_ = 0;
};

}  // namespace sk
