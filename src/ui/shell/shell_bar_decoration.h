#pragma once

#include <QRect>

class QPainter;

namespace sk {

// The surface the app bar and the bottom bar share: the installed theme's app-bar gradient, and
// a line in its app-bar border colour along the edge that faces the page (the bottom of the app
// bar, the top of the bottom bar).
enum class ShellBarEdge { bottom, top };
void paintShellBarSurface(QPainter& painter, const QRect& rect, ShellBarEdge borderEdge);

}  // namespace sk
