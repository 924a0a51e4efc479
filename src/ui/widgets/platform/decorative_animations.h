#pragma once

namespace sk {

// Whether decorative animations (the save celebration's confetti) may play: the desktop has not
// asked for them to be off (Qt's UI_General effect) and no screen reader navigates the program.
// Main thread only.
bool decorativeAnimationsAllowed();

}  // namespace sk
