#include "ui/widgets/text/elided_text_label.h"

#include "ui/widgets/text/elided_lines.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace sk {

ElidedTextLabel::ElidedTextLabel(QString text, int maxLines, QPalette::ColorRole role, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), maxLines_(maxLines), role_(role), textFont_(font()) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text_);
}

void ElidedTextLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    cachedWidth_ = -1;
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
    if (font == textFont_ && font.resolveMask() == textFont_.resolveMask()) return;
    textFont_ = font;
    cachedWidth_ = -1;
    updateGeometry();
    update();
}

QStringList ElidedTextLabel::linesAt(int width) const {
    width = std::max(1, width);
    if (width != cachedWidth_) {
        cachedLines_ = elidedLines(text_, textFont_, width, maxLines_);
        cachedWidth_ = width;
    }
    return cachedLines_;
}

QStringList ElidedTextLabel::shownLines() const { return linesAt(width()); }

QSize ElidedTextLabel::sizeHint() const {
    const int width = QFontMetrics(textFont_).horizontalAdvance(text_) + 1;
    return {width, heightForWidth(width)};
}

QSize ElidedTextLabel::minimumSizeHint() const { return {0, QFontMetrics(textFont_).lineSpacing()}; }

int ElidedTextLabel::heightForWidth(int width) const {
    return QFontMetrics(textFont_).lineSpacing() * static_cast<int>(linesAt(width).size());
}

void ElidedTextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(role_));
    painter.setFont(textFont_);
    const QFontMetrics metrics(textFont_);
    int top = 0;
    for (const QString& line : linesAt(width())) {
        painter.drawText(QRect(0, top, width(), metrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += metrics.lineSpacing();
    }
}

}  // namespace sk
