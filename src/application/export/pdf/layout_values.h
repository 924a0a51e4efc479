#pragma once

#include <QColor>
#include <QtGlobal>

// Small values shared by the elements of the PDF layout kit. Every measure is in points
// (1/72 inch); y grows downwards from the top of the page.
namespace sk::pdf {

// Measures closer than this count as equal, so that sums of fractions of a point compare as the
// numbers they stand for.
constexpr qreal kPointTolerance = 1e-6;

enum class HAlign { start, center, end };
enum class VAlign { top, center, bottom };

// How far from the start an aligned item sits when `free` points are left beside it.
inline qreal alignedOffset(HAlign align, qreal free) {
    return align == HAlign::start ? 0 : align == HAlign::center ? free / 2 : free;
}
inline qreal alignedOffset(VAlign align, qreal free) {
    return align == VAlign::top ? 0 : align == VAlign::center ? free / 2 : free;
}

// Space around an element, each side on its own. A negative side lets the element reach that far
// beyond its slot (its size shrinks by as much), so neighbours may overlap it.
struct Insets {
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;

    static Insets all(qreal value) { return {value, value, value, value}; }
    static Insets symmetric(qreal horizontal, qreal vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
    qreal horizontal() const { return left + right; }
    qreal vertical() const { return top + bottom; }
    bool operator==(const Insets&) const = default;
};

// A stroke: a border side or a table rule. A width of 0 draws nothing.
struct Line {
    qreal width = 0;
    QColor colour = Qt::black;

    bool visible() const { return width > 0; }
    bool operator==(const Line&) const = default;
};

}  // namespace sk::pdf
