/*
 * Breaks a text into display lines with QTextLayout, which gives the break positions, and cuts
 * each returned string from the source text.
 */
#include "ui/widgets/text/elided_lines.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace sk {

QStringList elidedLines(const QString& text, const QFont& font, int width, int maxLines) {
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (maxLines <= 0 || lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // With maxLines 0 this compares against -1, which no size equals, so no line is elided.
        if (lines.size() == maxLines - 1) {
            lines.push_back(QFontMetrics(font).elidedText(text.mid(line.textStart()).simplified(), Qt::ElideRight, width));
        } else {
            lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
        }
    }
    layout.endLayout();
    if (lines.isEmpty()) lines.push_back(QString());
    return lines;
}

}  // namespace sk
