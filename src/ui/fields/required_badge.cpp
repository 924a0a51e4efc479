/*
 * Draws a small pill with the translated word for a required field, in the error colours of the
 * installed theme. The size follows from the font and the text, so a language change sets the text
 * again and asks the layout for a new size.
 */
#include "ui/fields/required_badge.h"

#include "ui/theme/theme_installer.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace sk {
namespace {

constexpr int kBadgeMinimumHeight = 32;
constexpr int kBadgeSidePadding = 10;
constexpr int kBadgeEndPadding = 6;

}  // namespace

RequiredBadge::RequiredBadge(QWidget* parent) : QLabel(parent) {
    QFont badgeFont = font();
    badgeFont.setPixelSize(12);
    badgeFont.setWeight(QFont::Medium);
    setFont(badgeFont);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The look does not fade with this, because paintEvent takes its colours from the scheme and
    // not from the palette.
    setEnabled(false);
    retranslate();
}

// A text 40 wide and 14 high gives 60 by 32: 14 + 12 is 26, below the minimum height.
QSize RequiredBadge::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * kBadgeSidePadding,
            std::max(kBadgeMinimumHeight, metrics.height() + 2 * kBadgeEndPadding)};
}

void RequiredBadge::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    // Fill and text colour are chosen by the same test, so they stay a matching pair when the
    // scheme has no container colour.
    const bool hasContainer = scheme.errorContainer.isValid();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(hasContainer ? scheme.errorContainer : scheme.error);
    const QRectF pill = QRectF(rect());
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setFont(font());
    painter.setPen(hasContainer ? scheme.onErrorContainer : scheme.onError);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void RequiredBadge::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QLabel::changeEvent(event);
}

void RequiredBadge::retranslate() {
    setText(tr("Required"));
    setAccessibleName(text());
    updateGeometry();
}

}  // namespace sk
