// The arc, ball and path indicators of the form title splash.
#include "ui/loading/form_title_splash_loader_kit.h"

#include "ui/theme/color_blend.h"

#include <algorithm>
#include <array>

namespace sk::splash_loaders {
namespace {

// Stroke width of the ring and arc indicators, as a share of the frame's size.
constexpr double kArcWidth = 0.075;

// Three dots that each walk to the next corner of a triangle, one edge a round, pausing briefly
// at the corners.
void walkCorners(QPainter& painter, const LoaderFrame& frame, const std::array<QPointF, 3>& corners,
                 const QColor& colour) {
    // One edge takes 0.6 s, so a dot is back at its first corner after three edges, 1.8 s.
    constexpr double kEdgeSeconds = 0.6;
    // At 1.5 s, 2.5 edges have passed and the edge is 2: dot 0 goes from corner 2 to corner 0, dot
    // 1 from 0 to 1 and dot 2 from 1 to 2.
    const int edge = static_cast<int>(std::floor(frame.seconds / kEdgeSeconds)) % 3;
    // The factor 1.25 ends the walk at 80% of the round, 0.48 s, and the cap holds the dot at its
    // corner for the other 0.12 s. That corner is where the next edge starts, so the change of
    // edge shows no jump.
    const double along = easeInOutCubic(std::min(1.0, frame.round(kEdgeSeconds) * 1.25));
    for (int dot = 0; dot < 3; ++dot) {
        const QPointF from = corners[static_cast<std::size_t>((dot + edge) % 3)];
        const QPointF to = corners[static_cast<std::size_t>((dot + edge + 1) % 3)];
        fillDot(painter, from + (to - from) * along, 0.085 * frame.size(), colour);
    }
}

}  // namespace

// A faint full ring lies under an arc whose two ends move in turn: the head in the first half of
// the round, the tail in the second.
void paintInkDrop(QPainter& painter, const LoaderFrame& frame) {
    const double radius = 0.36 * frame.size();
    const double width = kArcWidth * frame.size();
    strokeArc(painter, frame.centre(), radius, 0, 360, width, withOpacity(frame.tertiary, 0.2));
    // The ink runs round the ring and then drains away from its tail, the whole ring turning.
    const double progress = frame.round(1.6);
    // The turn takes 3.2 s, twice the ink's 1.6 s, so two runs of the ink make one full turn.
    const double turning = -360 * frame.round(3.2);
    // Doubling the progress gives each end its own 0.8 s, and the clamps hold it still in the
    // other half. At progress 0.5 the head is at 320 and the tail still at 0.
    const double head = 320 * easeInOutCubic(std::min(1.0, progress * 2));
    const double tail = 320 * easeInOutCubic(std::max(0.0, progress * 2 - 1));
    // The extra 8 degrees keep a short arc in sight when head and tail meet at the start and end
    // of a round. At progress 0.5 the span is 328 degrees.
    strokeArc(painter, frame.centre(), radius, 90 + turning - tail, -(head - tail) - 8, width, frame.tertiary);
}

// The first 0.7 of the round is the fall, and the last 0.3 fades the landed dot while the splash
// spreads.
void paintFallingDot(QPainter& painter, const LoaderFrame& frame) {
    const double progress = frame.round(1.0);
    const double fall = std::min(1.0, progress / 0.7);
    // Squaring the time makes the dot speed up as it falls. It lands at -0.32 + 0.58 = 0.26, where
    // its radius of 0.1 puts its lower edge at 0.36, the height of the splash ring.
    const double y = -0.32 + 0.58 * fall * fall;
    const double fade = progress < 0.7 ? 1.0 : 1 - (progress - 0.7) / 0.3;
    fillDot(painter, frame.at(0, y), 0.1 * frame.size(), withOpacity(frame.tertiary, fade));
    if (progress >= 0.7) {
        // The splash where it lands: a flat ring that spreads and fades.
        const double spread = (progress - 0.7) / 0.3;
        // At progress 0.85 the spread is 0.5: the ring is half faded, with radii of 0.225 across
        // and 0.06 down.
        painter.setPen(QPen(withOpacity(frame.tertiary, 1 - spread), 0.04 * frame.size()));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(frame.at(0, 0.36), (0.1 + 0.25 * spread) * frame.size(), (0.03 + 0.06 * spread) * frame.size());
    }
}

// The three arcs start 120 degrees apart and share one turn and one span, so they swell and shrink
// together. Both come from the same 1.6 s round, so the whole picture repeats with it.
void paintDiscreteCircle(QPainter& painter, const LoaderFrame& frame) {
    const std::array<QColor, 3> colours = {frame.primary, frame.secondary, frame.tertiary};
    const double turning = -360 * frame.round(1.6);
    const double span = 40 + 50 * hump(frame.round(1.6));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        strokeArc(painter, frame.centre(), 0.36 * frame.size(), turning + 120.0 * static_cast<double>(i), -span,
                  kArcWidth * frame.size(), colours[i]);
    }
}

void paintThreeArchedCircles(QPainter& painter, const LoaderFrame& frame) {
    const std::array<double, 3> radii = {0.4, 0.28, 0.16};
    // Seconds for one turn of each ring, outermost first. The negative period turns the middle
    // ring against the other two.
    const std::array<double, 3> periods = {2.0, -1.4, 1.0};
    for (std::size_t i = 0; i < radii.size(); ++i) {
        // At 0.5 s the rings start at -90, about 129 and -180 degrees. The three periods fit
        // together again after 14 s, so the picture as a whole repeats far less often than one
        // ring does.
        strokeArc(painter, frame.centre(), radii[i] * frame.size(), -360 * frame.seconds / periods[i], 250,
                  0.06 * frame.size(), withOpacity(frame.secondary, 1 - 0.25 * static_cast<double>(i)));
    }
}

void paintBouncingBall(QPainter& painter, const LoaderFrame& frame) {
    const double progress = frame.round(0.9);
    // The parabola gives the slow top and fast floor of a real bounce: progress 0.25 is already at
    // height 0.75.
    const double height = 1 - std::pow(2 * progress - 1, 2);  // 0 on the floor, 1 at the top
    const double radius = 0.11 * frame.size();
    const double floor = frame.centre().y() + 0.38 * frame.size();
    // Its shadow shrinks as it rises.
    painter.setPen(Qt::NoPen);
    // From floor to top the shadow's opacity goes from 0.2 to 0.08 and its half-width from 1.2 to
    // 0.7 of the ball's radius.
    painter.setBrush(withOpacity(frame.primary, 0.2 * (1 - 0.6 * height)));
    painter.drawEllipse(QPointF(frame.centre().x(), floor), radius * (1.2 - 0.5 * height), radius * 0.25);
    // Squashed a little where it meets the floor.
    const double squash = height < 0.08 ? 1 - height / 0.08 : 0;
    // At height 0.04 the squash is 0.5, which makes the ball 1.1 radii wide and 0.9 high.
    const double rx = radius * (1 + 0.2 * squash);
    const double ry = radius * (1 - 0.2 * squash);
    painter.setBrush(frame.primary);
    // The centre is lifted by the squashed radius, not the full one, so the lower edge still
    // touches the floor at height 0.
    painter.drawEllipse(QPointF(frame.centre().x(), floor - ry - height * 0.55 * frame.size()), rx, ry);
}

// A ring grows from 0.16 to 0.4 of the size while it fades out, so its jump back to the small
// radius happens when it can't be seen.
void paintBeat(QPainter& painter, const LoaderFrame& frame) {
    const double progress = frame.round(1.0);
    const double spread = easeInOutCubic(progress);
    painter.setPen(QPen(withOpacity(frame.tertiary, 1 - progress), kArcWidth * frame.size()));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(frame.centre(), (0.16 + 0.24 * spread) * frame.size(), (0.16 + 0.24 * spread) * frame.size());
    // Two quick beats a round, as a heart does.
    const double beat = std::max(lift(progress * 2), 0.0);
    fillDot(painter, frame.centre(), (0.13 + 0.04 * beat) * frame.size(), frame.tertiary);
}

void paintTwoRotatingArcs(QPainter& painter, const LoaderFrame& frame) {
    const double outer = -360 * frame.round(1.2);
    // The inner pair makes one and a half turns a round and ends 180 degrees off. Its two arcs are
    // alike and 180 degrees apart, so they just swap places and the restart doesn't show; a lone
    // arc would jump.
    const double inner = 540 * frame.round(1.2);
    const double width = kArcWidth * frame.size();
    for (const double side : {0.0, 180.0}) {
        strokeArc(painter, frame.centre(), 0.38 * frame.size(), outer + side, 80, width, frame.primary);
        strokeArc(painter, frame.centre(), 0.2 * frame.size(), inner + side, 80, width, withOpacity(frame.primary, 0.6));
    }
}

void paintNewtonsCradle(QPainter& painter, const LoaderFrame& frame) {
    const double radius = 0.075 * frame.size();
    const double stringLength = 0.44 * frame.size();
    const double top = frame.centre().y() - 0.3 * frame.size();
    // One sine drives both end balls: the last swings out in the first half of the round and the
    // first in the second half, while the middle three hang still.
    const double swing = std::sin(kTurn * frame.round(1.2));
    for (int i = 0; i < 5; ++i) {
        // Hooks are one ball's diameter apart, so balls at rest touch, and i - 2 centres the row
        // of five.
        const QPointF hook(frame.centre().x() + (i - 2) * 2 * radius, top);
        double angle = 0;  // outwards is away from the middle
        if (i == 0 && swing < 0) angle = 0.75 * swing;
        if (i == 4 && swing > 0) angle = 0.75 * swing;
        // The angle is in radians from straight down, so a negative one swings the ball to the
        // left. At the full 0.75, about 43 degrees, the ball also rises.
        const QPointF ball = hook + QPointF(std::sin(angle) * stringLength, std::cos(angle) * stringLength);
        painter.setPen(QPen(withOpacity(frame.tertiary, 0.45), 0.02 * frame.size()));
        painter.drawLine(hook, ball);
        fillDot(painter, ball, radius, frame.tertiary);
    }
}

void paintHalfTriangleDots(QPainter& painter, const LoaderFrame& frame) {
    walkCorners(painter, frame, {frame.at(-0.28, -0.28), frame.at(-0.28, 0.28), frame.at(0.28, 0.28)}, frame.secondary);
}

void paintTriangleDots(QPainter& painter, const LoaderFrame& frame) {
    std::array<QPointF, 3> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Starting at -90 degrees puts the first corner at the top, with the others at 30 and 150
        // degrees.
        const double angle = -std::numbers::pi / 2 + static_cast<double>(i) * kTurn / 3;
        // The triangle reaches 0.32 above its centre but only 0.16 below, so it is moved down by
        // 0.06 to look centred, from -0.26 to 0.22.
        corners[i] = frame.at(0.32 * std::cos(angle), 0.06 + 0.32 * std::sin(angle));
    }
    painter.setPen(QPen(withOpacity(frame.tertiary, 0.18), 0.03 * frame.size()));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(corners.data(), static_cast<int>(corners.size()));
    walkCorners(painter, frame, corners, frame.tertiary);
}

}  // namespace sk::splash_loaders
