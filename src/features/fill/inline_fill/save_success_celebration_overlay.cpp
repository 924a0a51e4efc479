/*
 * Turns the controller's play state into two particle emitters and a frame ticker that drives
 * them. Each change of state reaches the emitters through one handler; while the ticker runs, each
 * frame moves the particles and asks for a repaint, and painting only reads them. The ticker ends
 * itself once both emitters are idle.
 */
#include "features/fill/inline_fill/save_success_celebration_overlay.h"

#include "core/time/clock.h"
#include "ui/theme/theme_installer.h"

#include <QEvent>
#include <QPainter>

#include <numbers>

namespace sk {
namespace {

ConfettiSettings emitterAt(double blastAngle) {
    ConfettiSettings settings;
    settings.blastAngle = blastAngle;
    settings.emissionDuration = SaveSuccessCelebrationOverlay::kEmissionDuration;
    settings.colors = SaveSuccessCelebrationOverlay::particleColors();
    return settings;
}

}  // namespace

// Angles are in radians with y pointing down, so -pi/4 is up and to the right and -3pi/4 up and to
// the left. The ticker is connected before setController(), which may start it at once if the
// controller is already playing.
SaveSuccessCelebrationOverlay::SaveSuccessCelebrationOverlay(ConfettiController* controller, QWidget* parent,
                                                             const AnimationSeams& seams)
    : QWidget(parent), clock_(seams.clock), ticker_(seams.makeTicker()),
      bottomLeft_(emitterAt(-std::numbers::pi / 4), 7), bottomRight_(emitterAt(-3 * std::numbers::pi / 4), 11) {
    setObjectName(QStringLiteral("SaveSuccessCelebrationOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    connect(ticker_.get(), &FrameTicker::frame, this, &SaveSuccessCelebrationOverlay::advance);
    setController(controller);
}

SaveSuccessCelebrationOverlay::~SaveSuccessCelebrationOverlay() {
    // The members are destroyed before the QObject base drops its connections, so the controller
    // is cut off first.
    disconnect(listening_);
    ticker_->stop();
}

QList<QColor> SaveSuccessCelebrationOverlay::particleColors() {
    const ColorScheme scheme = installedColorScheme();
    // An unset colour falls back to a related one, which keeps the list at seven valid places.
    const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    const QColor primaryContainer = scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary;
    return {scheme.primary, scheme.secondary, tertiary, primaryContainer, QColor(0xF4, 0x43, 0x36),
            QColor(0xFF, 0xEB, 0x3B), QColor(0x21, 0x96, 0xF3)};
}

void SaveSuccessCelebrationOverlay::setController(ConfettiController* controller) {
    // Setting the same controller again must not restart a burst, so the handler is skipped.
    if (controller == controller_ && listening_) {
        syncControllerDurations();
        return;
    }
    disconnect(listening_);
    controller_ = controller;
    if (controller)
        listening_ = connect(controller, &ConfettiController::changed, this,
                             &SaveSuccessCelebrationOverlay::handleControllerChanged);
    handleControllerChanged();
}

bool SaveSuccessCelebrationOverlay::isAnimating() const { return ticker_->isActive(); }

void SaveSuccessCelebrationOverlay::syncControllerDurations() {
    bottomLeft_.setEmissionDuration(kEmissionDuration);
    bottomRight_.setEmissionDuration(kEmissionDuration);
}

// Dividing by 1000.0 keeps fractions: 1500 microseconds give 1.5 ms.
double SaveSuccessCelebrationOverlay::nowMs() const { return clock_->now().microsecondsSinceEpoch() / 1000.0; }

void SaveSuccessCelebrationOverlay::handleControllerChanged() {
    syncControllerDurations();
    const ConfettiPlayState state = controller_ ? controller_->state() : ConfettiPlayState::stopped;
    switch (state) {
    case ConfettiPlayState::playing:
        // The origins are read from the current size, so the geometry must be set before playing
        // starts. At 800 by 600 the bursts leave from (0, 600) and (800, 600).
        bottomLeft_.play(nowMs(), QPointF(0, height()));
        bottomRight_.play(nowMs(), QPointF(width(), height()));
        ticker_->start();
        break;
    case ConfettiPlayState::stopped:
        // The ticker is left running so that particles already in the air can finish; advance()
        // stops it later.
        bottomLeft_.stop(false);
        bottomRight_.stop(false);
        break;
    case ConfettiPlayState::stoppedAndCleared:
        bottomLeft_.stop(true);
        bottomRight_.stop(true);
        ticker_->stop();
        break;
    }
    update();
}

void SaveSuccessCelebrationOverlay::advance() {
    const QRectF area = rect();
    bottomLeft_.advance(nowMs(), area);
    bottomRight_.advance(nowMs(), area);
    if (!bottomLeft_.isActive() && !bottomRight_.isActive()) ticker_->stop();
    // Also needed after the last frame, to wipe the particles drawn before.
    update();
}

void SaveSuccessCelebrationOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const ConfettiEmitter* emitter : {&bottomLeft_, &bottomRight_}) {
        for (const ConfettiParticle& particle : emitter->particles()) {
            // Each particle shifts and turns the painter, so the state is restored before the next
            // one. Drawing around the origin turns it about its centre: an 8 by 4 piece starts at
            // (-4, -2).
            painter.save();
            painter.translate(particle.position);
            painter.rotate(particle.angle * 180.0 / std::numbers::pi);
            painter.setBrush(particle.color);
            painter.drawRect(QRectF(-particle.size.width() / 2, -particle.size.height() / 2, particle.size.width(),
                                    particle.size.height()));
            painter.restore();
        }
    }
}

void SaveSuccessCelebrationOverlay::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        bottomLeft_.setColors(particleColors());
        bottomRight_.setColors(particleColors());
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
