#pragma once

#include "application/export/pdf/element.h"

#include <vector>

namespace sk::pdf {

// `children` left to right at their natural widths, starting a new run below when the next child
// would pass the range's maximum; `spacing` between neighbours of a run, `runSpacing` between
// runs. Children sit at the top of their run. As wide as its widest run; it moves to a new page
// whole.
Element wrap(std::vector<Element> children, qreal spacing, qreal runSpacing);

}  // namespace sk::pdf
