#include "application/export/pdf/text_element.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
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
    return {context.ascent(style.size, style.bold), context.lineHeight(style.size, style.bold)};
}

// The faces of a theme's families as this thread's font engines hold them, for asking which face
// has a character. Font engines belong to their thread, so each painting thread keeps its own.
const std::vector<QRawFont>& facesOf(const FontTheme& fonts) {
    thread_local QStringList families;
    thread_local std::vector<QRawFont> faces;
    if (families != fonts.families()) {
        families = fonts.families();
        faces.clear();
        for (const QString& family : families) {
            QFont font(family);
            font.setHintingPreference(QFont::PreferNoHinting);
            faces.push_back(QRawFont::fromFont(font));
        }
    }
    return faces;
}

// Characters that belong with the one before them: marks (Tamil vowel signs), joiners and
// variation selectors.
bool joinsPrevious(char32_t character) {
    const QChar::Category category = QChar::category(character);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing || character == 0x200C || character == 0x200D ||
           (character >= 0xFE00 && character <= 0xFE0F);
}

struct TextRun {
    int from;
    int length;
};

// The runs of `text` in [from, end), each of the characters that the same face is the first to
// have (the text face, a script face, the symbols font, or none of them).
std::vector<TextRun> faceRuns(const QString& text, int from, int end, const std::vector<QRawFont>& faces) {
    std::vector<TextRun> runs;
    int runFace = -2;
    for (int at = from; at < end;) {
        const char32_t character = QChar::isHighSurrogate(text.at(at).unicode()) && at + 1 < end
                                       ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1))
                                       : text.at(at).unicode();
        const int units = character > 0xFFFF ? 2 : 1;
        if (character == QChar::LineSeparator) {
            runFace = -2;
        } else if (runs.empty() || runFace == -2 || !joinsPrevious(character)) {
            int face = -1;
            for (std::size_t i = 0; i < faces.size() && face < 0; ++i)
                if (faces[i].supportsCharacter(character)) face = static_cast<int>(i);
            if (face != runFace || runs.empty()) runs.push_back({at, 0});
            runFace = face;
            runs.back().length += units;
        } else {
            runs.back().length += units;
        }
        at += units;
    }
    return runs;
}

// One text object as the layout draws it, and what it reads as: the run's text where its glyphs do
// not spell its characters one by one (a shaped script), else nothing.
struct DrawnRun {
    QGlyphRun glyphs;
    QString actualText;
};
// The runs of each line of a paragraph, by line.
using DrawnLines = std::vector<std::vector<DrawnRun>>;

// The runs of `line`, one per face run and glyph run, as they are drawn.
std::vector<DrawnRun> drawnRuns(const QTextLine& line, const QString& text, const FontTheme& fonts) {
    std::vector<DrawnRun> drawn;
    const int start = line.textStart();
    for (const TextRun& run : faceRuns(text, start, start + line.textLength(), facesOf(fonts))) {
        const QList<QGlyphRun> glyphs = line.glyphRuns(run.from, run.length);
        const QString runText = text.mid(run.from, run.length);
        for (const QGlyphRun& glyphRun : glyphs) {
            if (glyphRun.glyphIndexes().isEmpty()) continue;
            const bool spelt = glyphs.size() > 1 || glyphRun.rawFont().glyphIndexesForString(runText) == glyphRun.glyphIndexes();
            drawn.push_back({glyphRun, spelt ? QString() : runText});
        }
    }
    return drawn;
}

// The lines [first, end) of a laid-out paragraph. A paragraph continues on the next page between
// two lines: its parts share the one set of lines, shaped when it was laid out.
class TextLayout final : public Layout, public std::enable_shared_from_this<TextLayout> {
public:
    TextLayout(qreal width, std::shared_ptr<const DrawnLines> lines, qreal lineHeight, int first, int end, QColor colour,
               bool clip, std::shared_ptr<ActualTexts> actualTexts)
        : Layout(QSizeF(width, static_cast<qreal>(end - first) * lineHeight)),
          actualTexts_(std::move(actualTexts)),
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
        for (int i = first_; i < end_; ++i) {
            for (const DrawnRun& run : (*lines_)[static_cast<std::size_t>(i)]) {
                painter.drawGlyphRun(origin, run.glyphs);
                actualTexts_->push_back(run.actualText);
            }
        }
        painter.restore();
    }

    std::optional<LayoutSplit> splitAt(qreal height) const override {
        const int fitting = static_cast<int>(std::floor((height + kPointTolerance) / lineHeight_));
        if (fitting < 1) return LayoutSplit{nullptr, shared_from_this()};
        if (first_ + fitting >= end_) return LayoutSplit{shared_from_this(), nullptr};
        const qreal width = size().width();
        return LayoutSplit{std::make_shared<TextLayout>(width, lines_, lineHeight_, first_, first_ + fitting, colour_,
                                                        clip_, actualTexts_),
                           std::make_shared<TextLayout>(width, lines_, lineHeight_, first_ + fitting, end_, colour_,
                                                        clip_, actualTexts_)};
    }

private:
    std::shared_ptr<ActualTexts> actualTexts_;
    std::shared_ptr<const DrawnLines> lines_;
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
        const TextLayoutKey key{content_,       style_.size,     style_.bold, style_.colour, static_cast<int>(style_.align),
                                style_.maxLines, style_.clip,     width.min,   width.max};
        return context.textLayout(key, [&] { return layoutAnew(context, width); });
    }

private:
    LayoutPtr layoutAnew(const LayoutContext& context, WidthRange width) const {
        QTextLayout lines(content_, context.font(style_.size, style_.bold), context.measuringDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        lines.setTextOption(option);
        // Keeps the glyphs shaped while laying out for taking the glyph runs, which would
        // otherwise shape the text again.
        lines.setCacheEnabled(true);

        std::vector<QTextLine> made;
        qreal naturalWidth = 0;
        lines.beginLayout();
        if (!content_.isEmpty()) {
            while (style_.maxLines <= 0 || static_cast<int>(made.size()) < style_.maxLines) {
                QTextLine line = lines.createLine();
                if (!line.isValid()) break;
                line.setLineWidth(width.max);
                naturalWidth = std::max(naturalWidth, line.naturalTextWidth());
                made.push_back(line);
            }
        }
        lines.endLayout();

        // Each line sits on the regular face's baseline, whatever fallback glyphs it holds.
        const FontLines font = fontLines(context, style_);
        const qreal boxWidth = width.clamp(naturalWidth);
        auto drawn = std::make_shared<DrawnLines>();
        for (std::size_t i = 0; i < made.size(); ++i) {
            QTextLine& line = made[i];
            const qreal x = alignedOffset(style_.align, boxWidth - line.naturalTextWidth());
            line.setPosition(QPointF(x, static_cast<qreal>(i) * font.height + font.ascent - line.ascent()));
            drawn->push_back(drawnRuns(line, content_, context.fonts()));
        }
        return std::make_shared<TextLayout>(made.empty() ? width.clamp(0) : boxWidth, std::move(drawn), font.height, 0,
                                            static_cast<int>(made.size()), style_.colour, style_.clip,
                                            context.actualTexts());
    }

    QString content_;
    TextStyle style_;
};

}  // namespace

Element text(QString content, TextStyle style) {
    return std::make_shared<TextElement>(std::move(content), std::move(style));
}

qreal lineHeight(const LayoutContext& context, const TextStyle& style) { return fontLines(context, style).height; }

}  // namespace sk::pdf
