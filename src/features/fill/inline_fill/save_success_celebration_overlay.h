#pragma once

#include "features/fill/inline_fill/confetti_emitter.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace sk {

// The confetti over the template page when a record has been saved: two bursts thrown up from
// the bottom corners (up and to the right from the left one, up and to the left from the right
// one), in the theme's primary, secondary, tertiary and primary container colours with red, yellow
// and blue. The overlay only mirrors the host's controller: playing plays both emitters (each
// emitting for 300 ms), a stop ends the emission, a stop with clearing also takes the particles
// away. It never takes the mouse, so the page under it stays usable while the confetti falls.
// Frames and time come from the animation seams.
class SaveSuccessCelebrationOverlay final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kEmissionDuration{300};

    // `controller` stays the host's and must outlive the overlay or be replaced first.
    explicit SaveSuccessCelebrationOverlay(ConfettiController* controller, QWidget* parent = nullptr,
                                           const AnimationSeams& seams = AnimationSeams::system());
    ~SaveSuccessCelebrationOverlay() override;

    // Follows another controller from now on, and applies its state at once.
    void setController(ConfettiController* controller);

    const ConfettiEmitter& bottomLeft() const { return bottomLeft_; }
    const ConfettiEmitter& bottomRight() const { return bottomRight_; }
    bool isAnimating() const;

    // The seven colours of the installed theme, in order.
    static QList<QColor> particleColors();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void handleControllerChanged();
    void syncControllerDurations();
    void advance();
    double nowMs() const;

    QPointer<ConfettiController> controller_;
    QMetaObject::Connection listening_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    ConfettiEmitter bottomLeft_;
    ConfettiEmitter bottomRight_;
};

}  // namespace sk
