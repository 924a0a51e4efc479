#pragma once

#include "application/export/pdf/element.h"

namespace sk::pdf {

// Page breaks act only as direct content of a page flow; inside another element they are nothing.
// Neither ever starts a page that would stay blank: on a page that holds no content yet, both
// do nothing, so two breaks in a row make one.

// The next content starts on a new page.
Element pageBreak();

// The next content starts on a new page only when less than `minFreeSpace` points remain on the
// current one, so that a block that needs that much space is not begun near the bottom.
Element pageBreakUnlessFree(qreal minFreeSpace);

}  // namespace sk::pdf
