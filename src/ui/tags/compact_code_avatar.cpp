#include "ui/tags/compact_code_avatar.h"

#include "ui/tags/compact_code_avatar_text.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sk {

CompactCodeAvatar::CompactCodeAvatar(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)),
      characters_(deriveCompactCodeAvatarText(options_.text).toUpper()) {
    setFixedSize(options_.size, options_.size);
    setAccessibleName(characters_);
}

double CompactCodeAvatar::fontSize() const { return compactCodeAvatarFontSize(characters_.size(), options_.size); }

void CompactCodeAvatar::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = options_.borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(options_.borderColor.isValid() ? options_.borderColor : scheme.primary, options_.borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 8, 8);

    QFont font = options_.font.value_or(this->font());
    if (!options_.font) font.setWeight(QFont::Bold);
    font.setPixelSize(std::max(1, qRound(fontSize())));
    const QRectF room = box.adjusted(options_.borderWidth, 0, -options_.borderWidth, 0);
    const double natural = QFontMetricsF(font).horizontalAdvance(characters_);
    if (natural > room.width() && natural > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * room.width() / natural)));
    painter.setFont(font);
    painter.setPen(options_.textColor.isValid() ? options_.textColor : scheme.onSurface);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, characters_);
}

}  // namespace sk
