#pragma once

#include "application/export/pdf/element.h"

#include <vector>

namespace sk::pdf {

// Where the children of a column sit across its width; `stretch` lays each child out at the
// column's full width.
enum class ColumnAlign { start, center, end, stretch };

// `children` one under the other, without space between them (use gap()), as tall as they are
// together. The column is as wide as its widest child (the whole range's maximum with `stretch`).
// In a page flow it moves to a new page whole, unless the child that crosses the page end continues
// itself (a long paragraph, a table): then the column continues with it (group_layout.h).
Element column(std::vector<Element> children, ColumnAlign align = ColumnAlign::start);

}  // namespace sk::pdf
