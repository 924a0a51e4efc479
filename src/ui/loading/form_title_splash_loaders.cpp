/*
 * Picks a paint function from a fixed table by index and hands it one frame: the rectangle, the
 * elapsed time and three colours of the scheme.
 */
#include "ui/loading/form_title_splash_loaders.h"

#include "ui/loading/form_title_splash_loader_kit.h"
#include "ui/theme/color_blend.h"

#include <array>

namespace sk {

using namespace splash_loaders;

void paintFormTitleSplashLoader(QPainter& painter, int index, const QRectF& rect, double elapsedSeconds,
                                const ColorScheme& scheme) {
    using Painter = void (*)(QPainter&, const LoaderFrame&);
    // The place in this table is the public index, so entries can't be reordered without changing
    // what callers get. A table shorter than the count would still compile, with null pointers at
    // its end that the range check lets through.
    static constexpr std::array<Painter, kFormTitleSplashLoaderCount> painters = {
        paintWaveDots,        paintInkDrop,         paintTwistingDots,       paintThreeRotatingDots,
        paintStaggeredDotsWave, paintFourRotatingDots, paintFallingDot,     paintProgressiveDots,
        paintDiscreteCircle,  paintThreeArchedCircles, paintBouncingBall,   paintAlternatingDots,
        paintHexagonDots,     paintBeat,            paintTwoRotatingArcs,    paintHorizontalRotatingDots,
        paintNewtonsCradle,   paintStretchedDots,   paintHalfTriangleDots,   paintTriangleDots,
    };
    if (index < 0 || index >= kFormTitleSplashLoaderCount) return;
    const LoaderFrame frame{rect, elapsedSeconds, scheme.primary, scheme.secondary,
                            colorOr(scheme.tertiary, scheme.secondary)};
    // The painters leave their own pens and brushes set, which the restore undoes for the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painters[static_cast<std::size_t>(index)](painter, frame);
    painter.restore();
}

}  // namespace sk
