/*
 * Paints a text line by line and answers the layout's size questions from the same lines. Height,
 * painting and shownLines() go through linesAt(), which calls elidedLines() only for a width it
 * has not kept. A new text or font must therefore drop the kept lines before the layout asks
 * again, while a new colour only needs a repaint.
 */
#include "ui/widgets/text/elided_text_label.h"

#include "ui/widgets/text/elided_lines.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace sk {

ElidedTextLabel::ElidedTextLabel(QString text, int maxLines, QPalette::ColorRole role, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), maxLines_(maxLines), role_(role), textFont_(font()),
      lineSpacing_(QFontMetrics(textFont_).lineSpacing()) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text_);
}

void ElidedTextLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    forgetLines();
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void ElidedTextLabel::setColorRole(QPalette::ColorRole role) {
    if (role == role_) return;
    role_ = role;
    update();
}

void ElidedTextLabel::setTextFont(const QFont& font) {
    // QFont's == does not compare which attributes were set explicitly, so the resolve mask is
    // compared as well.
    if (font == textFont_ && font.resolveMask() == textFont_.resolveMask()) return;
    textFont_ = font;
    lineSpacing_ = QFontMetrics(textFont_).lineSpacing();
    forgetLines();
    updateGeometry();
    update();
}

// The reference points into the kept list, so it must not be held across a call for another width
// or forgetLines().
const QStringList& ElidedTextLabel::linesAt(int width) const {
    width = std::max(1, width);
    const auto known = std::find_if(linesByWidth_.begin(), linesByWidth_.end(),
                                    [width](const auto& laidOut) { return laidOut.first == width; });
    if (known != linesByWidth_.end()) {
        // Moving a hit to the front leaves the least recently asked width last, where removeLast()
        // takes it.
        linesByWidth_.move(std::distance(linesByWidth_.begin(), known), 0);
    } else {
        if (linesByWidth_.size() == kRememberedWidths) linesByWidth_.removeLast();
        linesByWidth_.prepend({width, elidedLines(text_, textFont_, width, maxLines_)});
    }
    return linesByWidth_.front().second;
}

void ElidedTextLabel::forgetLines() {
    linesByWidth_.clear();
    naturalWidth_ = -1;
}

QStringList ElidedTextLabel::shownLines() const { return linesAt(width()); }

QSize ElidedTextLabel::sizeHint() const {
    if (naturalWidth_ < 0) naturalWidth_ = QFontMetrics(textFont_).horizontalAdvance(text_) + 1;
    return {naturalWidth_, heightForWidth(naturalWidth_)};
}

QSize ElidedTextLabel::minimumSizeHint() const { return {0, lineSpacing_}; }

int ElidedTextLabel::heightForWidth(int width) const {
    // elidedLines() gives at least one line, so an empty text is still one line high.
    return lineSpacing_ * static_cast<int>(linesAt(width).size());
}

void ElidedTextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(role_));
    painter.setFont(textFont_);
    int top = 0;
    for (const QString& line : linesAt(width())) {
        painter.drawText(QRect(0, top, width(), lineSpacing_), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += lineSpacing_;
    }
}

}  // namespace sk
