/*
 * Places children in a single pass, tracking the current run's top, height and next free x, and
 * returns them as one group of positioned layouts.
 */
#include "application/export/pdf/wrap_element.h"

#include "application/export/pdf/group_layout.h"
#include "application/export/pdf/layout_values.h"

namespace sk::pdf {
namespace {

class WrapElement final : public ElementNode {
public:
    WrapElement(std::vector<Element> children, qreal spacing, qreal runSpacing)
        : children_(std::move(children)), spacing_(spacing), runSpacing_(runSpacing) {}

    LayoutPtr layout(const LayoutContext& context, WidthRange width) const override {
        std::vector<PlacedLayout> placed;
        qreal x = 0;
        qreal runTop = 0;
        qreal runHeight = 0;
        qreal widest = 0;
        for (const Element& child : children_) {
            const LayoutPtr laidOut = layoutOf(child, context, WidthRange::upTo(width.max));
            const QSizeF size = laidOut->size();
            // With a maximum of 100 and spacing 10, widths 45, 45 and 30 put two children in the
            // first run (55 + 45 = 100) and the third below. The first child of a run stays even
            // if too wide, so no run is left empty.
            if (x > 0 && x + size.width() > width.max + kPointTolerance) {
                runTop += runHeight + runSpacing_;
                x = 0;
                runHeight = 0;
            }
            placed.push_back({laidOut, QPointF(x, runTop)});
            // Taken before the spacing is added, so a run's trailing gap never widens the box.
            widest = std::max(widest, x + size.width());
            runHeight = std::max(runHeight, size.height());
            x += size.width() + spacing_;
        }
        return std::make_shared<GroupLayout>(QSizeF(width.clamp(widest), runTop + runHeight), std::move(placed));
    }

private:
    std::vector<Element> children_;
    qreal spacing_;
    qreal runSpacing_;
};

}  // namespace

Element wrap(std::vector<Element> children, qreal spacing, qreal runSpacing) {
    return std::make_shared<WrapElement>(std::move(children), spacing, runSpacing);
}

}  // namespace sk::pdf
