/*
 * Simulates confetti in steps of 1/60 s, however often advance is called. play sets the origin and
 * the time and throws a first burst; each advance turns the time gone by into whole steps, which
 * may throw more bursts and move the particles, and then drops those out of range. Particles
 * outlive the emission, so the caller keeps calling advance until isActive is false.
 */
#include "features/fill/inline_fill/confetti_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sk {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
// A burst spreads around its blast angle, as a directional blast does.
constexpr double kSpread = std::numbers::pi / 7;

}  // namespace

ConfettiEmitter::ConfettiEmitter(ConfettiSettings settings, quint32 seed) : settings_(std::move(settings)), random_(seed) {}

double ConfettiEmitter::between(double low, double high) { return low + (high - low) * random_.generateDouble(); }

void ConfettiEmitter::play(double nowMs, QPointF origin) {
    // Particles of an earlier play are left to fly on; only the emission starts over.
    origin_ = origin;
    emitting_ = true;
    emissionStartMs_ = nowMs;
    lastMs_ = nowMs;
    pendingFrames_ = 0;
    // The first frame of a play always throws a burst.
    emitBurst();
}

void ConfettiEmitter::stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ConfettiEmitter::emitBurst() {
    // A colour is picked by index below, which needs a list that is not empty.
    if (settings_.colors.isEmpty()) return;
    for (int index = 0; index < settings_.particlesPerEmission; ++index) {
        ConfettiParticle particle;
        // With a blast angle of -pi/2 the pieces leave within about 26 degrees to either side of
        // straight up.
        const double angle = settings_.blastAngle + between(-kSpread, kSpread);
        const double force = between(settings_.minBlastForce, settings_.maxBlastForce);
        particle.position = origin_;
        particle.velocity = {std::cos(angle) * force, std::sin(angle) * force};
        particle.size = {between(settings_.minimumSize.width(), settings_.maximumSize.width()),
                         between(settings_.minimumSize.height(), settings_.maximumSize.height())};
        particle.color = settings_.colors.at(int(random_.bounded(quint32(settings_.colors.size()))));
        particle.angle = between(0, 2 * std::numbers::pi);
        particle.spin = between(-0.3, 0.3);
        particles_.append(particle);
    }
}

void ConfettiEmitter::advance(double nowMs, const QRectF& area) {
    // A time earlier than the last one counts as no time gone by.
    pendingFrames_ += std::max(0.0, nowMs - lastMs_) / kFrameMs;
    lastMs_ = nowMs;
    // Whole frames only, at most a second's worth: a slow frame does not pause the effect.
    int frames = int(pendingFrames_);
    // The fraction waits for the next call: 40 ms are 2.4 frames, so 2 run and 0.4 is kept. The
    // full count is taken off before the cap, so frames beyond 60 are dropped and not caught up
    // later.
    pendingFrames_ -= frames;
    frames = std::min(frames, 60);
    for (int frame = 0; frame < frames; ++frame) {
        if (emitting_ && random_.generateDouble() < settings_.emissionFrequency) emitBurst();
        for (ConfettiParticle& particle : particles_) {
            // Drag grows with speed and gravity does not, so a fall levels off: with the defaults
            // at 0.2 / 0.04 = 5 pixels per frame.
            particle.velocity *= 1.0 - settings_.particleDrag;
            particle.velocity.ry() += settings_.gravity;
            particle.position += particle.velocity;
            particle.angle += particle.spin;
        }
    }
    if (emitting_ && nowMs - emissionStartMs_ >= double(settings_.emissionDuration.count())) emitting_ = false;
    // The room above is the area's height and 400 px more, so pieces thrown out at the top can
    // fall back in; below, 40 px are enough as they do not return.
    const QRectF kept = area.adjusted(-200, -area.height() - 400, 200, 40);
    particles_.removeIf([&kept](const ConfettiParticle& particle) { return !kept.contains(particle.position); });
}

}  // namespace sk
