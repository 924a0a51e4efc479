/*
 * Surrounds a child with space, both when it is laid out and when a page end cuts it. The element
 * lays the child out in the narrowed width and sizes its box from the result. The layout then only
 * shifts the child when painting, and it splits by letting the child split and wrapping each part
 * again.
 */
#include "application/export/pdf/padding_element.h"

namespace sk::pdf {
namespace {

class PaddingLayout final : public Layout {
public:
    PaddingLayout(QSizeF size, LayoutPtr child, QPointF childOffset)
        : Layout(size), child_(std::move(child)), childOffset_(childOffset) {}

    void paint(QPainter& painter, QPointF topLeft) const override { child_->paint(painter, topLeft + childOffset_); }

    // The space above stays with the head, the space below with the rest.
    std::optional<LayoutSplit> splitAt(qreal height) const override {
        const std::optional<LayoutSplit> split = child_->splitAt(height - childOffset_.y());
        // An answer without a head passes through unchanged, since there is nothing to wrap.
        if (!split || !split->head) return split;
        const qreal width = size().width();
        // The bottom space is worked out from the sizes: a box 120 high with its child at 10 and
        // 100 high leaves 10. It is negative when the bottom inset is.
        const qreal below = size().height() - childOffset_.y() - child_->size().height();
        LayoutPtr head = std::make_shared<PaddingLayout>(
            QSizeF(width, std::max<qreal>(0, childOffset_.y() + split->head->size().height())), split->head,
            childOffset_);
        // When the child ends in the head there is no rest, and the head stops at the child's
        // bottom without the space below.
        if (!split->rest) return LayoutSplit{std::move(head), nullptr};
        LayoutPtr rest = std::make_shared<PaddingLayout>(
            QSizeF(width, std::max<qreal>(0, split->rest->size().height() + below)), split->rest,
            QPointF(childOffset_.x(), 0));
        return LayoutSplit{std::move(head), std::move(rest)};
    }

private:
    LayoutPtr child_;
    QPointF childOffset_;
};

class PaddingElement final : public ElementNode {
public:
    PaddingElement(Insets insets, Element child) : insets_(insets), child_(std::move(child)) {}

    LayoutPtr layout(const LayoutContext& context, WidthRange width) const override {
        const LayoutPtr child = layoutOf(child_, context, width.shrunkBy(insets_.horizontal()));
        // Negative insets can outweigh the child, hence the floor of 0. A child 100 wide with
        // insets of 10 and -30 gives a box 80 wide.
        const QSizeF size(std::max<qreal>(0, child->size().width() + insets_.horizontal()),
                          std::max<qreal>(0, child->size().height() + insets_.vertical()));
        return std::make_shared<PaddingLayout>(size, child, QPointF(insets_.left, insets_.top));
    }

private:
    Insets insets_;
    Element child_;
};

}  // namespace

Element padding(Insets insets, Element child) { return std::make_shared<PaddingElement>(insets, std::move(child)); }

}  // namespace sk::pdf
