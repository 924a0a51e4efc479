#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/layout_values.h"

#include <vector>

namespace sk::pdf {

// A child of a row: with `flex` 0 it takes its natural width; otherwise it gets exactly its
// share, by weight, of the width the other children and the spacing leave.
struct RowChild {
    // Implicit, so that a plain element can stand in a row's list.
    RowChild(Element element, qreal flex = 0) : element(std::move(element)), flex(flex) {}
    Element element;
    qreal flex;
};

// How the children spread along the row when there is width to spare (no flexible child), as in
// CSS: `spaceAround` gives each child equal space on both sides, `spaceEvenly` equal gaps
// including the two ends.
enum class RowSpread { start, center, end, spaceBetween, spaceAround, spaceEvenly };

struct RowStyle {
    qreal spacing = 0;  // between neighbouring children
    VAlign align = VAlign::top;
    RowSpread spread = RowSpread::start;
};

// `children` side by side, as tall as the tallest. Children of flex 0 are laid out first, in
// order, each within the width still left. The row takes the whole range's maximum when a child
// is flexible or the spread is not `start`, else its children's width. In a page flow a row continues
// on the next page when every child that crosses the page end continues itself.
Element row(std::vector<RowChild> children, RowStyle style = {});

// A flexible row child: shorthand for RowChild(element, weight).
inline RowChild flex(qreal weight, Element element) { return RowChild(std::move(element), weight); }

}  // namespace sk::pdf
