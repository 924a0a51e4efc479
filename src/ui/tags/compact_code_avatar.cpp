/*
 * Draws a short code inside an outlined rounded square. The widget fixes its size and accessible
 * name at construction and leaves its painting to paintCompactCodeAvatar, which derives the
 * characters from the options again and so works for callers without a widget.
 */
#include "ui/tags/compact_code_avatar.h"

#include "ui/tags/compact_code_avatar_text.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sk {

// The characters come from options_, as the parameter has been moved from; options_ must therefore
// stay declared before characters_.
CompactCodeAvatar::CompactCodeAvatar(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)),
      characters_(deriveCompactCodeAvatarText(options_.text).toUpper()) {
    setFixedSize(options_.size, options_.size);
    setAccessibleName(characters_);
}

double CompactCodeAvatar::fontSize() const { return compactCodeAvatarFontSize(characters_.size(), options_.size); }

void CompactCodeAvatar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintCompactCodeAvatar(painter, rect(), options_, font());
}

void paintCompactCodeAvatar(QPainter& painter, const QRectF& bounds, const CompactCodeAvatar::Options& options,
                            const QFont& widgetFont) {
    const ColorScheme scheme = installedColorScheme();
    const QString characters = deriveCompactCodeAvatarText(options.text).toUpper();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the border width, so that the whole stroke stays inside the bounds.
    const double inset = options.borderWidth / 2;
    const QRectF box = bounds.adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(options.borderColor.isValid() ? options.borderColor : scheme.primary, options.borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 8, 8);

    QFont font = options.font.value_or(widgetFont);
    // Only the widget's font is made bold; a font given in the options keeps its own weight.
    if (!options.font) font.setWeight(QFont::Bold);
    font.setPixelSize(std::max(1, qRound(compactCodeAvatarFontSize(characters.size(), bounds.width()))));
    const QRectF room = box.adjusted(options.borderWidth, 0, -options.borderWidth, 0);
    const double natural = QFontMetricsF(font).horizontalAdvance(characters);
    // Scales the size by the ratio of room to text: 12 pixels with text 40 wide in a room of 30
    // gives 9. The cast rounds down and the size stays at least 1.
    if (natural > room.width() && natural > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * room.width() / natural)));
    painter.setFont(font);
    painter.setPen(options.textColor.isValid() ? options.textColor : scheme.onSurface);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, characters);
    painter.restore();
}

}  // namespace sk
