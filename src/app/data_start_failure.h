#pragma once

#include <QString>

namespace sk {

// Tells the teacher, in a window of its own, that the program cannot open its data and why,
// and waits until the window is closed. Nothing has been changed by then: the program stops.
void showDataStartFailure(const QString& detail);

}  // namespace sk
