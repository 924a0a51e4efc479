/*
 * Breaks a text into a limited number of lines for a given width and draws them in a label. The
 * label's height is the number of those lines times the font's height, so it depends on the width
 * the layout gives it.
 */
#include "ui/fields/legacy/clamped_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace sk {

QStringList clampedTextLines(const QString& text, int maxWidth, const QFont& font, int maxLines) {
    QString flat = text;
    // One character replaces one, so the positions the layout reports stay valid in `flat`, and
    // lines break by width alone.
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetrics metrics(font);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where the line ends, so it must be set before textLength() is read.
        line.setLineWidth(maxWidth);
        // The last allowed line takes all the remaining text, not just what would wrap onto it, so
        // the ellipsis appears only when the rest does not fit. With `maxLines` 3 this is reached
        // once two lines are stored. `maxLines` must be at least 1.
        if (lines.size() == maxLines - 1) {
            lines.append(metrics.elidedText(flat.mid(line.textStart()).trimmed(), Qt::ElideRight, maxWidth));
            break;
        }
        lines.append(flat.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // There is at least one line in the result, so an empty text still takes up one line's height.
    if (lines.isEmpty()) lines.append(QString());
    return lines;
}

ClampedTextLabel::ClampedTextLabel(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), text_(text), maxLines_(maxLines) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth(), and wrapped lines would get no
    // room of their own.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
}

int ClampedTextLabel::heightForWidth(int width) const {
    return static_cast<int>(clampedTextLines(text_, width, font(), maxLines_).size()) * QFontMetrics(font()).height();
}

QSize ClampedTextLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    // Measured with line breaks as spaces, as clampedTextLines() does. A text 200 px wide asks for
    // 200 px; one of 500 px asks for 320 px and the height of its lines at that width.
    const int oneLine = metrics.horizontalAdvance(QString(text_).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return {std::min(oneLine, 320), heightForWidth(std::min(oneLine, 320))};
}

QSize ClampedTextLabel::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void ClampedTextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    int y = 0;
    for (const QString& line : lines()) {
        painter.drawText(QRect(0, y, width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.height();
    }
}

}  // namespace sk
