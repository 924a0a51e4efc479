#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

// What the painters of the splash's loading indicators share: the frame they paint and a few
// curves of time. Used by the loader sources only.
namespace sk::splash_loaders {

struct LoaderFrame {
    QRectF box;
    double seconds = 0;
    QColor primary;
    QColor secondary;
    QColor tertiary;

    double size() const { return box.width(); }
    QPointF centre() const { return box.center(); }
    // A point `dx`, `dy` sizes away from the centre.
    QPointF at(double dx, double dy) const { return centre() + QPointF(dx * size(), dy * size()); }
    // How far into its current round an animation of `period` seconds is, 0 to under 1, started
    // `delay` rounds late.
    double round(double period, double delay = 0) const {
        const double turns = seconds / period - delay;
        return turns - std::floor(turns);
    }
};

inline constexpr double kTurn = 2 * std::numbers::pi;

inline double easeInOutCubic(double x) {
    return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2;
}
// 0 at the ends of a round, 1 halfway.
inline double hump(double x) { return std::sin(std::numbers::pi * x); }
// Rises and falls in the first half of a round, rests in the second.
inline double lift(double x) { return std::max(0.0, std::sin(kTurn * x)); }

inline void fillDot(QPainter& painter, const QPointF& centre, double radius, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
}

// An arc of the circle of `radius` round `centre`, from `startDegrees` (0 at three o'clock,
// counter-clockwise) over `spanDegrees`, with round ends.
inline void strokeArc(QPainter& painter, const QPointF& centre, double radius, double startDegrees,
                      double spanDegrees, double width, const QColor& colour) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.drawArc(circle, static_cast<int>(std::lround(startDegrees * 16)),
                    static_cast<int>(std::lround(spanDegrees * 16)));
}

// The painters of each source file, in the catalog's order of their indexes.
void paintWaveDots(QPainter& painter, const LoaderFrame& frame);
void paintTwistingDots(QPainter& painter, const LoaderFrame& frame);
void paintThreeRotatingDots(QPainter& painter, const LoaderFrame& frame);
void paintStaggeredDotsWave(QPainter& painter, const LoaderFrame& frame);
void paintFourRotatingDots(QPainter& painter, const LoaderFrame& frame);
void paintProgressiveDots(QPainter& painter, const LoaderFrame& frame);
void paintAlternatingDots(QPainter& painter, const LoaderFrame& frame);
void paintHexagonDots(QPainter& painter, const LoaderFrame& frame);
void paintHorizontalRotatingDots(QPainter& painter, const LoaderFrame& frame);
void paintStretchedDots(QPainter& painter, const LoaderFrame& frame);

void paintInkDrop(QPainter& painter, const LoaderFrame& frame);
void paintFallingDot(QPainter& painter, const LoaderFrame& frame);
void paintDiscreteCircle(QPainter& painter, const LoaderFrame& frame);
void paintThreeArchedCircles(QPainter& painter, const LoaderFrame& frame);
void paintBouncingBall(QPainter& painter, const LoaderFrame& frame);
void paintBeat(QPainter& painter, const LoaderFrame& frame);
void paintTwoRotatingArcs(QPainter& painter, const LoaderFrame& frame);
void paintNewtonsCradle(QPainter& painter, const LoaderFrame& frame);
void paintHalfTriangleDots(QPainter& painter, const LoaderFrame& frame);
void paintTriangleDots(QPainter& painter, const LoaderFrame& frame);

}  // namespace sk::splash_loaders
