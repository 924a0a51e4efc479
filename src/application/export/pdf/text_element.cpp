#include "application/export/pdf/text_element.h"

#include <QFontMetricsF>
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
    const QFontMetricsF metrics(context.fonts().font(style.size, style.bold), context.measuringDevice());
    return {metrics.ascent(), metrics.ascent() + metrics.descent()};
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

// Draws `line` run by run, and notes what each text object it makes reads as: the run's text where
// its glyphs do not spell its characters one by one (a shaped script), else nothing.
void drawLine(QPainter& painter, const QTextLine& line, const QString& text, QPointF origin, const FontTheme& fonts,
              ActualTexts& actualTexts) {
    const int start = line.textStart();
    for (const TextRun& run : faceRuns(text, start, start + line.textLength(), facesOf(fonts))) {
        const QList<QGlyphRun> glyphs = line.glyphRuns(run.from, run.length);
        const QString runText = text.mid(run.from, run.length);
        for (const QGlyphRun& glyphRun : glyphs) {
            if (glyphRun.glyphIndexes().isEmpty()) continue;
            painter.drawGlyphRun(origin, glyphRun);
            const bool spelt = glyphs.size() > 1 || glyphRun.rawFont().glyphIndexesForString(runText) == glyphRun.glyphIndexes();
            actualTexts.push_back(spelt ? QString() : runText);
        }
    }
}

// The lines [first, end) of a laid-out paragraph. A paragraph continues on the next page between
// two lines: its parts share the one QTextLayout.
class TextLayout final : public Layout, public std::enable_shared_from_this<TextLayout> {
public:
    TextLayout(qreal width, std::shared_ptr<const QTextLayout> lines, qreal lineHeight, int first, int end,
               QColor colour, bool clip, std::shared_ptr<const FontTheme> fonts, std::shared_ptr<ActualTexts> actualTexts)
        : Layout(QSizeF(width, static_cast<qreal>(end - first) * lineHeight)),
          fonts_(std::move(fonts)),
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
        for (int i = first_; i < end_; ++i) drawLine(painter, lines_->lineAt(i), lines_->text(), origin, *fonts_, *actualTexts_);
        painter.restore();
    }

    std::optional<LayoutSplit> splitAt(qreal height) const override {
        const int fitting = static_cast<int>(std::floor((height + kPointTolerance) / lineHeight_));
        if (fitting < 1) return LayoutSplit{nullptr, shared_from_this()};
        if (first_ + fitting >= end_) return LayoutSplit{shared_from_this(), nullptr};
        const qreal width = size().width();
        return LayoutSplit{std::make_shared<TextLayout>(width, lines_, lineHeight_, first_, first_ + fitting, colour_,
                                                        clip_, fonts_, actualTexts_),
                           std::make_shared<TextLayout>(width, lines_, lineHeight_, first_ + fitting, end_, colour_,
                                                        clip_, fonts_, actualTexts_)};
    }

private:
    std::shared_ptr<const FontTheme> fonts_;
    std::shared_ptr<ActualTexts> actualTexts_;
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
                                            static_cast<int>(made.size()), style_.colour, style_.clip,
                                            context.fontTheme(), context.actualTexts());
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
