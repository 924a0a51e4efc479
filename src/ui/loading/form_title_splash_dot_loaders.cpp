// The dot indicators of the form title splash: dots that rise, turn, swap and stretch.
#include "ui/loading/form_title_splash_loader_kit.h"

#include "ui/theme/color_blend.h"

#include <algorithm>
#include <vector>

namespace sk::splash_loaders {
namespace {

// A fraction of the frame's size, like the other lengths here: a frame 50 wide gives a radius of
// 4.5.
constexpr double kDotRadius = 0.09;

// A dot seen at `depth` (−1 far to 1 near) of a turn: nearer dots are drawn larger.
struct DepthDot {
    QPointF centre;
    double radius;
    // Decides only the painting order; the caller has already scaled the radius to match.
    double depth;
    QColor colour;
};

void paintByDepth(QPainter& painter, std::vector<DepthDot> dots) {
    // Far dots come first, so a nearer one is painted over them where they overlap.
    std::sort(dots.begin(), dots.end(), [](const DepthDot& a, const DepthDot& b) { return a.depth < b.depth; });
    for (const DepthDot& dot : dots) fillDot(painter, dot.centre, dot.radius, dot.colour);
}

// Two dots going round each other, seen from the side: each swings `reach` sizes out from the
// centre and `rise` sizes up or down, the nearer one `swell` larger.
struct CirclingPair {
    // In seconds for one full circle; the lengths below are fractions of the frame's size, and
    // swell is a share of the radius.
    double period;
    double reach;
    double rise;
    double swell;
    double radius;
};

void paintCirclingPair(QPainter& painter, const LoaderFrame& frame, const CirclingPair& pair, const QColor& first,
                       const QColor& second) {
    // The two dots are half a turn apart, so every sign is mirrored. With the twisting dots'
    // numbers, a quarter round gives swing 0 and depth 1: the first dot stands 0.06 above the
    // centre with radius 0.11 * 1.3 = 0.143, and the second 0.06 below it with 0.077, painted
    // first.
    const double angle = kTurn * frame.round(pair.period);
    const double swing = std::cos(angle);
    const double depth = std::sin(angle);
    const double radius = pair.radius * frame.size();
    paintByDepth(painter, {
                              {frame.at(-pair.reach * swing, -pair.rise * depth), radius * (1 + pair.swell * depth), depth,
                               first},
                              {frame.at(pair.reach * swing, pair.rise * depth), radius * (1 - pair.swell * depth), -depth,
                               second},
                          });
}

// A pill standing on the centre line, `height` sizes tall.
void fillPill(QPainter& painter, const LoaderFrame& frame, double dx, double width, double height,
              const QColor& colour) {
    const double w = width * frame.size();
    // Never shorter than it is wide, so the half-width corners at worst turn the pill into a
    // circle.
    const double h = std::max(w, height * frame.size());
    const QPointF centre = frame.at(dx, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h), w / 2, w / 2);
}

}  // namespace

void paintWaveDots(QPainter& painter, const LoaderFrame& frame) {
    for (int i = 0; i < 3; ++i) {
        // Each dot follows its left neighbour by 0.14 of a round. It climbs from 0.08 below the
        // centre to 0.12 above, then rests at the bottom for the second half of its round.
        const double rise = 0.2 * lift(frame.round(1.1, i * 0.14));
        fillDot(painter, frame.at((i - 1) * 0.3, 0.08 - rise), kDotRadius * frame.size(), frame.primary);
    }
}

void paintTwistingDots(QPainter& painter, const LoaderFrame& frame) {
    paintCirclingPair(painter, frame, {1.3, 0.28, 0.06, 0.3, 0.11}, frame.primary, frame.tertiary);
}

void paintThreeRotatingDots(QPainter& painter, const LoaderFrame& frame) {
    const double progress = frame.round(1.5);
    // The easing runs from 0 to exactly one full turn, so the jump from one round to the next does
    // not show.
    const double turn = kTurn * easeInOutCubic(progress);
    // The dots spread from 0.16 to 0.3 halfway through the round and draw together again.
    const double distance = 0.16 + 0.14 * hump(progress);
    for (int i = 0; i < 3; ++i) {
        const double angle = turn + i * kTurn / 3 - std::numbers::pi / 2;
        fillDot(painter, frame.at(distance * std::cos(angle), distance * std::sin(angle)), kDotRadius * frame.size(),
                frame.secondary);
    }
}

void paintStaggeredDotsWave(QPainter& painter, const LoaderFrame& frame) {
    for (int i = 0; i < 5; ++i) {
        // Bars grow from 0.12 to 0.62 and back in half a round, then stay short; at 0.12 they are
        // almost round, being 0.11 wide.
        const double height = 0.12 + 0.5 * lift(frame.round(1.0, i * 0.1));
        fillPill(painter, frame, (i - 2) * 0.19, 0.11, height, frame.primary);
    }
}

void paintFourRotatingDots(QPainter& painter, const LoaderFrame& frame) {
    const double progress = frame.round(1.2);
    // A round covers only a quarter turn, so the finished rounds are added to carry on from where
    // the last one stopped. At 3 seconds, 2 rounds are done and the third is half through, which
    // makes 2.5 quarters, or 225 degrees.
    const double quarters = std::floor(frame.seconds / 1.2);
    const double turn = (quarters + easeInOutCubic(progress)) * kTurn / 4;
    const double distance = 0.3 - 0.14 * hump(progress);
    for (int i = 0; i < 4; ++i) {
        const double angle = turn + i * kTurn / 4 + std::numbers::pi / 4;
        fillDot(painter, frame.at(distance * std::cos(angle), distance * std::sin(angle)), 0.085 * frame.size(),
                frame.secondary);
    }
}

void paintProgressiveDots(QPainter& painter, const LoaderFrame& frame) {
    // Four steps light the dots one by one; the fifth puts them all out again.
    const double step = frame.round(2.0) * 5;
    for (int i = 0; i < 4; ++i) {
        // At 1 second step is 2.5: dots 0 and 1 are fully lit, dot 2 is half lit at opacity 0.625
        // and dot 3 stays at 0.25. At 1.8 seconds step is 4.5 and all four have faded to 0.625.
        const double lit = step >= 4 ? 1 - (step - 4) : std::clamp(step - i, 0.0, 1.0);
        fillDot(painter, frame.at((i - 1.5) * 0.22, 0), 0.075 * frame.size(),
                withOpacity(frame.primary, 0.25 + 0.75 * lit));
    }
}

void paintAlternatingDots(QPainter& painter, const LoaderFrame& frame) {
    // With a rise of 0 the dots pass on one line, so only their size and painting order tell which
    // is in front.
    paintCirclingPair(painter, frame, {1.1, 0.2, 0, 0.25, 0.12}, frame.primary, frame.secondary);
}

void paintHexagonDots(QPainter& painter, const LoaderFrame& frame) {
    for (int i = 0; i < 6; ++i) {
        const double angle = i * kTurn / 6 - std::numbers::pi / 2;
        // Each dot peaks a sixth of a round after the one before, so the swelling travels
        // clockwise; radii run from 0.035 to 0.09.
        const double swell = hump(frame.round(1.2, i / 6.0));
        fillDot(painter, frame.at(0.32 * std::cos(angle), 0.32 * std::sin(angle)), (0.035 + 0.055 * swell) * frame.size(),
                frame.secondary);
    }
}

void paintHorizontalRotatingDots(QPainter& painter, const LoaderFrame& frame) {
    const double angle = kTurn * frame.round(1.4);
    const double radius = 0.085 * frame.size();
    // The still middle dot has depth 0, between the two moving ones, so each of those passes in
    // front of it in one half of the turn and behind it in the other.
    paintByDepth(painter, {
                              {frame.at(0.3 * std::cos(angle), 0), radius * (1 + 0.35 * std::sin(angle)), std::sin(angle),
                               frame.secondary},
                              {frame.centre(), radius, 0, withOpacity(frame.secondary, 0.7)},
                              {frame.at(-0.3 * std::cos(angle), 0), radius * (1 - 0.35 * std::sin(angle)), -std::sin(angle),
                               frame.secondary},
                          });
}

void paintStretchedDots(QPainter& painter, const LoaderFrame& frame) {
    for (int i = 0; i < 3; ++i) {
        // At the ends of a round the height equals the width of 0.16, which makes a plain dot;
        // halfway it reaches 0.5.
        const double height = 0.16 + 0.34 * hump(frame.round(1.0, i * 0.2));
        fillPill(painter, frame, (i - 1) * 0.3, 0.16, height, frame.primary);
    }
}

}  // namespace sk::splash_loaders
