#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRandomGenerator>
#include <QRectF>
#include <QSizeF>

#include <chrono>

namespace sk {

// What a play of the confetti effect does: whether it plays, stopped, or stopped with the
// particles on screen cleared away.
enum class ConfettiPlayState { playing, stopped, stoppedAndCleared };

// The host's switch for a confetti effect: the page that celebrates owns one and plays it; the
// views that draw the effect follow it. `changed` on every real change. Main thread only.
class ConfettiController final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    ConfettiPlayState state() const { return state_; }
    void play() { setState(ConfettiPlayState::playing); }
    void stop(bool clearParticles = false) {
        setState(clearParticles ? ConfettiPlayState::stoppedAndCleared : ConfettiPlayState::stopped);
    }

signals:
    void changed();

private:
    void setState(ConfettiPlayState next) {
        if (next == state_) return;
        state_ = next;
        Q_EMIT changed();
    }

    ConfettiPlayState state_ = ConfettiPlayState::stopped;
};

// How one emitter throws its confetti: forces (pixels per frame) and gravity (pixels per frame per
// frame) for frames of 1/60 s, drag the share of speed lost per frame, the chance of an emission
// per frame.
struct ConfettiSettings {
    double blastAngle = 0;  // radians; 0 is to the right, -pi/2 straight up
    double minBlastForce = 28;
    double maxBlastForce = 55;
    double emissionFrequency = 0.2;
    int particlesPerEmission = 10;
    double gravity = 0.2;
    double particleDrag = 0.04;
    QSizeF minimumSize{10, 10};
    QSizeF maximumSize{20, 24};
    std::chrono::milliseconds emissionDuration{300};
    QList<QColor> colors;
};

// One piece of confetti in flight.
struct ConfettiParticle {
    QPointF position;
    QPointF velocity;  // per frame
    QSizeF size;
    QColor color;
    double angle = 0;     // radians
    double spin = 0;      // radians per frame
};

// The particles of one emitter: while it plays it emits for its emission duration (once per play,
// no repeat), and the particles fly on under gravity and drag until they leave the area. Time comes
// in as milliseconds from the caller's clock; the random numbers from a seed, so a run repeats.
class ConfettiEmitter {
public:
    explicit ConfettiEmitter(ConfettiSettings settings, quint32 seed = 1);

    const ConfettiSettings& settings() const { return settings_; }
    void setEmissionDuration(std::chrono::milliseconds duration) { settings_.emissionDuration = duration; }
    void setColors(QList<QColor> colors) { settings_.colors = std::move(colors); }

    // Starts an emission period at `nowMs` from `origin`.
    void play(double nowMs, QPointF origin);
    // Ends the emission; with `clear` the particles on screen go too.
    void stop(bool clear);
    // Moves time on to `nowMs` within `area`: emits while the period lasts, moves and drops the
    // particles that fell out of the area.
    void advance(double nowMs, const QRectF& area);

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still on screen.
    bool isActive() const { return emitting_ || !particles_.isEmpty(); }
    const QList<ConfettiParticle>& particles() const { return particles_; }

private:
    void emitBurst();
    double between(double low, double high);

    ConfettiSettings settings_;
    QRandomGenerator random_;
    QList<ConfettiParticle> particles_;
    QPointF origin_;
    bool emitting_ = false;
    double emissionStartMs_ = 0;
    double lastMs_ = 0;
    double pendingFrames_ = 0;
};

}  // namespace sk
