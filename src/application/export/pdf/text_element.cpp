#include "application/export/pdf/text_element.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <vector>

namespace sk::pdf {
namespace {

struct FontLines {
    qreal ascent;
    qreal height;
};

FontLines fontLines(const LayoutContext& context, const TextStyle& style) {
    const QFontMetricsF metrics(context.fonts().font(style.size, style.bold), context.measuringDevice());
    return {metrics.ascent(), metrics.ascent() + metrics.descent()};
}

// The lines [first, end) of a laid-out paragraph. A paragraph continues on the next page between
// two lines: its parts share the one QTextLayout.
class TextLayout final : public Layout, public std::enable_shared_from_this<TextLayout> {
public:
    TextLayout(qreal width, std::shared_ptr<const QTextLayout> lines, qreal lineHeight, int first, int end,
               QColor colour, bool clip)
        : Layout(QSizeF(width, static_cast<qreal>(end - first) * lineHeight)),
          lines_(std::move(lines)),
          lineHeight_(lineHeight),
          first_(first),
          end_(end),
          colour_(std::move(colour)),
          clip_(clip) {}

    void paint(QPainter& painter, QPointF topLeft) const override {
        painter.save();
        if (clip_) painter.setClipRect(QRectF(topLeft, size()), Qt::IntersectClip);
        painter.setPen(colour_);
        const QPointF origin = topLeft - QPointF(0, static_cast<qreal>(first_) * lineHeight_);
        for (int i = first_; i < end_; ++i) lines_->lineAt(i).draw(&painter, origin);
        painter.restore();
    }

    std::optional<LayoutSplit> splitAt(qreal height) const override {
        const int fitting = static_cast<int>(std::floor((height + kPointTolerance) / lineHeight_));
        if (fitting < 1) return LayoutSplit{nullptr, shared_from_this()};
        if (first_ + fitting >= end_) return LayoutSplit{shared_from_this(), nullptr};
        const qreal width = size().width();
        return LayoutSplit{
            std::make_shared<TextLayout>(width, lines_, lineHeight_, first_, first_ + fitting, colour_, clip_),
            std::make_shared<TextLayout>(width, lines_, lineHeight_, first_ + fitting, end_, colour_, clip_)};
    }

private:
    std::shared_ptr<const QTextLayout> lines_;
    qreal lineHeight_;
    int first_;
    int end_;
    QColor colour_;
    bool clip_;
};

class TextElement final : public ElementNode {
public:
    TextElement(QString content, TextStyle style) : content_(std::move(content)), style_(std::move(style)) {
        content_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        content_.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        content_.replace(QLatin1Char('\n'), QChar::LineSeparator);
    }

    LayoutPtr layout(const LayoutContext& context, WidthRange width) const override {
        auto lines = std::make_unique<QTextLayout>(content_, context.fonts().font(style_.size, style_.bold),
                                                   context.measuringDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        lines->setTextOption(option);

        std::vector<QTextLine> made;
        qreal naturalWidth = 0;
        lines->beginLayout();
        if (!content_.isEmpty()) {
            while (style_.maxLines <= 0 || static_cast<int>(made.size()) < style_.maxLines) {
                QTextLine line = lines->createLine();
                if (!line.isValid()) break;
                line.setLineWidth(width.max);
                naturalWidth = std::max(naturalWidth, line.naturalTextWidth());
                made.push_back(line);
            }
        }
        lines->endLayout();

        // Each line sits on the regular face's baseline, whatever fallback glyphs it holds.
        const FontLines font = fontLines(context, style_);
        const qreal boxWidth = width.clamp(naturalWidth);
        for (std::size_t i = 0; i < made.size(); ++i) {
            QTextLine& line = made[i];
            const qreal x = alignedOffset(style_.align, boxWidth - line.naturalTextWidth());
            line.setPosition(QPointF(x, static_cast<qreal>(i) * font.height + font.ascent - line.ascent()));
        }
        return std::make_shared<TextLayout>(made.empty() ? width.clamp(0) : boxWidth, std::move(lines), font.height, 0,
                                            static_cast<int>(made.size()), style_.colour, style_.clip);
    }

private:
    QString content_;
    TextStyle style_;
};

}  // namespace

Element text(QString content, TextStyle style) {
    return std::make_shared<TextElement>(std::move(content), std::move(style));
}

qreal lineHeight(const LayoutContext& context, const TextStyle& style) { return fontLines(context, style).height; }

}  // namespace sk::pdf
