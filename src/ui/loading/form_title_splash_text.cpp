/*
 * Breaks and draws its text itself. The reported height and the painting both take their lines
 * from linesAt and their spacing from linePitch, so the two must keep using them or the drawn text
 * would no longer match its height.
 */
#include "ui/loading/form_title_splash_text.h"

#include "ui/widgets/text/elided_lines.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sk {

FormTitleSplashText::FormTitleSplashText(const QString& text, const QFont& font, double lineHeight, int maxLines,
                                         QPalette::ColorRole role, QWidget* parent)
    : QWidget(parent), text_(text), lineHeight_(lineHeight), maxLines_(maxLines), role_(role) {
    setFont(font);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // A layout asks for the height at a given width only when the policy says so.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Before the first layout the width may be 0, so at least one pixel is passed on.
QStringList FormTitleSplashText::linesAt(int width) const { return elidedLines(text_, font(), std::max(1, width), maxLines_); }

double FormTitleSplashText::linePitch() const {
    // Qt reports no pixel size for a font set in points, so the metric height stands in for it.
    const double pixels = font().pixelSize() > 0 ? font().pixelSize() : QFontMetricsF(font()).height();
    // At 20 pixels and a factor of 1.2 the pitch is 24. The lower bound keeps a small factor from
    // pushing lines into each other.
    return std::max(QFontMetricsF(font()).height() * 0.9, pixels * lineHeight_);
}

QSize FormTitleSplashText::sizeHint() const {
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text_)));
    return {width, heightForWidth(width)};
}

int FormTitleSplashText::heightForWidth(int width) const {
    return static_cast<int>(std::ceil(linePitch() * static_cast<double>(linesAt(width).size())));
}

void FormTitleSplashText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(role_));
    painter.setFont(font());
    const double pitch = linePitch();
    double top = 0;
    for (const QString& line : linesAt(width())) {
        painter.drawText(QRectF(0, top, width(), pitch), Qt::AlignHCenter | Qt::AlignVCenter, line);
        top += pitch;
    }
}

void FormTitleSplashText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width can change the number of lines, so the layout has to ask for the height again.
    updateGeometry();
}

}  // namespace sk
