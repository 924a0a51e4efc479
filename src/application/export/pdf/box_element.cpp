/*
 * Lays out and paints a box with an optional child, fill and border. The element first lays the
 * child out in the width left inside the borders, then derives the outer size from the child or
 * the fixed style values, and last places the child in the free space. The resulting layout keeps
 * its own copy of the style and paints fill, border and child in that order, so the child lies on
 * top.
 */
#include "application/export/pdf/box_element.h"

#include <QPainter>

namespace sk::pdf {
namespace {

// Does not override splitAt, so a box moves to the next page whole, whatever its child could do.
class BoxLayout final : public Layout {
public:
    BoxLayout(QSizeF size, const BoxStyle& style, LayoutPtr child, QPointF childOffset)
        : Layout(size), style_(style), child_(std::move(child)), childOffset_(childOffset) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        const QRectF area(topLeft, size());
        if (style_.radius > 0) {
            paintRounded(painter, area);
        } else {
            if (style_.fill) painter.fillRect(area, *style_.fill);
            paintSides(painter, area);
        }
        if (!child_) return;
        // The save and restore pair keeps the clip from reaching what is painted after this box;
        // intersecting keeps the clip of an enclosing box in force.
        painter.save();
        if (style_.clip) painter.setClipRect(area, Qt::IntersectClip);
        child_->paint(painter, topLeft + childOffset_);
        painter.restore();
    }

private:
    // A pen strokes half its width to each side of the outline, so the outline moves in by that
    // half to keep the stroke inside the box. With a 2 pt line and radius 6, the outline is inset
    // by 1 and drawn with radius 5, which puts the stroke's outer edge at radius 6.
    void paintRounded(QPainter& painter, const QRectF& area) const {
        const Line& line = style_.border.top;
        const qreal half = line.visible() ? line.width / 2 : 0;
        const QRectF outline = area.adjusted(half, half, -half, -half);
        const qreal radius = std::max<qreal>(0, style_.radius - half);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(line.visible() ? QPen(line.colour, line.width) : QPen(Qt::NoPen));
        painter.setBrush(style_.fill ? QBrush(*style_.fill) : QBrush(Qt::NoBrush));
        painter.drawRoundedRect(outline, radius, radius);
        painter.restore();
    }

    // Sides are filled rectangles inside the area. Left and right come last and run the full
    // height, so their colours win in the corners.
    void paintSides(QPainter& painter, const QRectF& area) const {
        const BoxBorder& b = style_.border;
        if (b.top.visible()) painter.fillRect(QRectF(area.left(), area.top(), area.width(), b.top.width), b.top.colour);
        if (b.bottom.visible()) {
            painter.fillRect(QRectF(area.left(), area.bottom() - b.bottom.width, area.width(), b.bottom.width),
                             b.bottom.colour);
        }
        if (b.left.visible()) painter.fillRect(QRectF(area.left(), area.top(), b.left.width, area.height()), b.left.colour);
        if (b.right.visible()) {
            painter.fillRect(QRectF(area.right() - b.right.width, area.top(), b.right.width, area.height()),
                             b.right.colour);
        }
    }

    BoxStyle style_;
    LayoutPtr child_;
    QPointF childOffset_;
};

class BoxElement final : public ElementNode {
public:
    BoxElement(BoxStyle style, Element child) : style_(std::move(style)), child_(std::move(child)) {}

    LayoutPtr layout(const LayoutContext& context, WidthRange width) const override {
        const BoxBorder& b = style_.border;
        const qreal borderWidth = b.left.width + b.right.width;
        const qreal borderHeight = b.top.width + b.bottom.width;
        // A fixed width overrides the range given by the parent. A box 100 wide with 1 pt borders
        // offers its child up to 98; a negative rest becomes 0 in upTo().
        const qreal innerMax = (style_.width ? *style_.width : width.max) - borderWidth;
        const LayoutPtr child = child_ ? child_->layout(context, WidthRange::upTo(innerMax)) : nullptr;
        const QSizeF childSize = child ? child->size() : QSizeF(0, 0);

        // With 1 pt borders, a child 40 wide gives 42; a range of 60 to 100 widens that to 60, and
        // a range up to 30 cuts it to 30.
        const qreal outerWidth = style_.width ? *style_.width : width.clamp(childSize.width() + borderWidth);
        const qreal outerHeight =
            style_.height ? *style_.height : std::max(style_.minHeight, childSize.height() + borderHeight);
        // Negative when the child is larger than a fixed size leaves room for.
        const qreal freeWidth = outerWidth - borderWidth - childSize.width();
        const qreal freeHeight = outerHeight - borderHeight - childSize.height();
        const QPointF childOffset(b.left.width + alignedOffset(style_.align.horizontal, freeWidth),
                                  b.top.width + alignedOffset(style_.align.vertical, freeHeight));
        return std::make_shared<BoxLayout>(QSizeF(outerWidth, outerHeight), style_, child, childOffset);
    }

private:
    BoxStyle style_;
    Element child_;
};

}  // namespace

Element box(BoxStyle style, Element child) { return std::make_shared<BoxElement>(std::move(style), std::move(child)); }

// Without a child or a fixed width the box is as wide as the range's minimum, so a gap does not
// widen a column that fits its content.
Element gap(qreal height) { return box({.height = height}); }

}  // namespace sk::pdf
