#pragma once

#include <QString>

namespace sk {

// Tells the teacher that the program cannot open its data, and why. On a display, in a window
// of its own, waiting until it is closed. Without one (the offscreen or minimal platform, as in
// a test run or over a remote shell) nobody could close a window, so it writes the same words
// and the reason to standard error and returns at once. Nothing has been changed by then: the
// program stops.
void showDataStartFailure(const QString& detail);

}  // namespace sk
