#pragma once

#include "application/export/pdf/element.h"
#include "application/export/pdf/layout_values.h"

#include <optional>

namespace sk::pdf {

struct BoxBorder {
    Line top;
    Line right;
    Line bottom;
    Line left;

    static BoxBorder all(Line line) { return {line, line, line, line}; }
    bool operator==(const BoxBorder&) const = default;
};

struct Alignment {
    HAlign horizontal = HAlign::start;
    VAlign vertical = VAlign::top;

    static Alignment center() { return {HAlign::center, VAlign::center}; }
    bool operator==(const Alignment&) const = default;
};

// A box: a fixed or content-given size, an optional fill and border, and its child placed by
// `align`.
struct BoxStyle {
    std::optional<qreal> width;   // exact; otherwise the child's width, widened to the range's minimum
    std::optional<qreal> height;  // exact; otherwise the child's height, at least `minHeight`
    qreal minHeight = 0;
    std::optional<QColor> fill;
    BoxBorder border;  // drawn inside the box's edge; the child sits within it
    qreal radius = 0;  // rounded corners; a rounded box strokes its top border on every side
    Alignment align;
    bool clip = false;  // the child is cut at the box's edge
};

// The box around `child` (which may be null: an empty box of the given size). The child is laid
// out within the box's inner width, never stretched by it.
Element box(BoxStyle style, Element child = nullptr);

// Empty vertical space of `height` points.
Element gap(qreal height);

}  // namespace sk::pdf
