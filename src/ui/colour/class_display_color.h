#pragma once

#include "domain/entities/class_group.h"

#include <QColor>

namespace sk {

// The colour a class is drawn in, on the classes screen and in the shell's classes panel alike:
// its own colour; without one, one of the 18 colours of the pickers' palette (no "no colour"),
// picked by the unsigned hash of its id modulo 18, so a class looks the same in every run and on
// every device.
QColor classDisplayColor(const ClassGroup& group);

}  // namespace sk
