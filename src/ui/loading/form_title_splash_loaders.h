#pragma once

#include "ui/theme/color_scheme.h"

#include <QRectF>

class QPainter;

namespace sk {

// The animated loading indicators of the form title splash, in their fixed order: 0 a wave of
// dots, 1 an ink drop, 2 two twisting dots, 3 three rotating dots, 4 a staggered wave of dots,
// 5 four rotating dots, 6 a falling dot, 7 progressive dots, 8 a discrete circle, 9 three arched
// circles, 10 a bouncing ball, 11 two alternating dots, 12 hexagon dots, 13 a beat, 14 two
// rotating arcs, 15 horizontal rotating dots, 16 a Newton's cradle, 17 stretched dots, 18 a half
// triangle of dots, 19 a triangle of dots.
inline constexpr int kFormTitleSplashLoaderCount = 20;
// How wide and high each indicator is drawn.
inline constexpr int kFormTitleSplashLoaderSize = 46;

// Paints indicator `index` (0 to 19; any other paints nothing) as it looks `elapsedSeconds` after
// it started, filling `rect`, in the scheme's colours (the tertiary is the secondary when the
// scheme has none). Every indicator repeats, so any elapsed time is a valid frame.
void paintFormTitleSplashLoader(QPainter& painter, int index, const QRectF& rect, double elapsedSeconds,
                                const ColorScheme& scheme);

}  // namespace sk
