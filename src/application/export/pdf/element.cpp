/*
 * Holds the shared parts of the layout kit: the cache key's hash, the default refusal to split,
 * font measuring and the handling of null elements. Measuring uses a tiny image set to 72 dots per
 * inch, so pixels count as points.
 */
#include "application/export/pdf/element.h"

#include <QFontMetricsF>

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

// Takes in every field that equality compares; a new field in the key belongs here too.
size_t qHash(const TextLayoutKey& key, size_t seed) {
    return qHashMulti(seed, key.content, key.size, key.bold, key.colour.rgba(), key.align, key.maxLines, key.clip,
                      key.minWidth, key.maxWidth);
}

std::optional<LayoutSplit> Layout::splitAt(qreal) const { return std::nullopt; }

LayoutContext::LayoutContext(std::shared_ptr<const FontTheme> fonts)
    : fonts_(std::move(fonts)), measuringDevice_(1, 1, QImage::Format_ARGB32) {
    // 72 / 0.0254 is about 2834.6, rounded to 2835 because the image takes whole dots per metre.
    const int dotsPerMetre = qRound(kPointsPerInch * kInchesPerMetre);
    measuringDevice_.setDotsPerMeterX(dotsPerMetre);
    measuringDevice_.setDotsPerMeterY(dotsPerMetre);
}

// A linear search by exact size and weight; regular and bold of one size are separate entries.
const LayoutContext::SizedFont& LayoutContext::sized(qreal size, bool bold) const {
    for (const SizedFont& known : sizedFonts_)
        if (known.size == size && known.bold == bold) return known;
    const QFont font(fonts_->font(size, bold), &measuringDevice_);
    const QFontMetricsF metrics(font, &measuringDevice_);
    return sizedFonts_.emplace_back(SizedFont{size, bold, font, metrics.ascent(), metrics.ascent() + metrics.descent()});
}

LayoutPtr layoutOf(const Element& element, const LayoutContext& context, WidthRange width) {
    // The minimum keeps a null child as wide as a range of exact width demands: exactly(100) gives
    // 100 by 0.
    if (!element) return std::make_shared<EmptyLayout>(width.min);
    return element->layout(context, width);
}

}  // namespace sk::pdf
