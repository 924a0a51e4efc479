/*
 * Draws a text on a rounded, translucent box that lets mouse events pass to what lies beneath.
 * Measuring, eliding and painting take the inner area from the same textRect(), so the padding is
 * counted alike in all three.
 */
#include "ui/dialogs/image_viewer_text_box.h"

#include <QPainter>
#include <QPainterPath>

namespace sk {
namespace {

constexpr qreal kTextBoxCorner = 12;
constexpr QMargins kTextBoxPadding(12, 8, 12, 8);
const QColor kTextBoxFill(0, 0, 0, 184);  // black at 72 %

}  // namespace

ImageViewerTextBox::ImageViewerTextBox(const QString& text, Lines lines, QWidget* parent)
    : QWidget(parent), text_(text), lines_(lines) {
    QFont font = this->font();
    font.setPixelSize(14);
    if (lines_ == Lines::one) font.setWeight(QFont::Bold);
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString ImageViewerTextBox::shownText() const {
    if (lines_ == Lines::asNeeded) return text_;
    // Elided anew from the current width on each call, so the result follows a resize without
    // stored state.
    return fontMetrics().elidedText(text_, Qt::ElideRight, textRect(width(), height()).width());
}

int ImageViewerTextBox::heightForWidth(int width) const {
    // Wrapped text is measured at the real width with ample height. textRect() of height 0 is -16
    // high once the padding is off, and the added 100000 makes room for the lines. A text 20 high
    // gives 20 + 8 + 8 = 36.
    const int textHeight =
        lines_ == Lines::one
            ? fontMetrics().height()
            : fontMetrics()
                  .boundingRect(textRect(width, 0).adjusted(0, 0, 0, 100000), Qt::TextWordWrap, text_)
                  .height();
    return textHeight + kTextBoxPadding.top() + kTextBoxPadding.bottom();
}

QRect ImageViewerTextBox::textRect(int width, int height) const {
    return QRect(0, 0, width, height).marginsRemoved(kTextBoxPadding);
}

void ImageViewerTextBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), kTextBoxCorner, kTextBoxCorner);
    painter.fillPath(box, kTextBoxFill);
    painter.setPen(Qt::white);
    const int flags = lines_ == Lines::one ? Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine
                                           : Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    painter.drawText(textRect(width(), height()), flags, shownText());
}

}  // namespace sk
