#include "application/export/pdf/element.h"

namespace sk::pdf {
namespace {

constexpr int kPointsPerInch = 72;
constexpr qreal kInchesPerMetre = 1 / 0.0254;

class EmptyLayout final : public Layout {
public:
    explicit EmptyLayout(qreal width) : Layout(QSizeF(width, 0)) {}
    void paint(QPainter&, QPointF) const override {}
};

}  // namespace

std::optional<LayoutSplit> Layout::splitAt(qreal) const { return std::nullopt; }

LayoutContext::LayoutContext(std::shared_ptr<const FontTheme> fonts)
    : fonts_(std::move(fonts)), measuringDevice_(1, 1, QImage::Format_ARGB32) {
    const int dotsPerMetre = qRound(kPointsPerInch * kInchesPerMetre);
    measuringDevice_.setDotsPerMeterX(dotsPerMetre);
    measuringDevice_.setDotsPerMeterY(dotsPerMetre);
}

LayoutPtr layoutOf(const Element& element, const LayoutContext& context, WidthRange width) {
    if (!element) return std::make_shared<EmptyLayout>(width.min);
    return element->layout(context, width);
}

}  // namespace sk::pdf
