#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/layout_values.h"

namespace sk::pdf {

// `child` with `insets` of space around it. Negative insets are allowed: the child then reaches
// beyond the padding's own box by that much (its size never goes below 0), so that it overlaps
// its neighbours. The child gets the range less the horizontal insets. In a page flow the padding
// continues on the next page when its child does.
Element padding(Insets insets, Element child);

}  // namespace sk::pdf
