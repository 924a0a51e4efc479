/*
 * A push button that carries its content as child labels in a layout and paints its own panel
 * behind them. The constructor leaves both texts empty, so setTexts() has to follow before the
 * tile says anything. Its size comes from the layout, its look from the button's state at each
 * paint.
 */
#include "features/account/general/account_choice_tile.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace sk {
namespace {

QLabel* tileGlyph(const QString& icon, const QColor& colour, QWidget* parent) {
    auto* glyph = new QLabel(parent);
    glyph->setPixmap(materialIcon(icon, colour).pixmap(24, 24));
    // Lets clicks and hovering pass through to the button beneath.
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    return glyph;
}

}  // namespace

AccountChoiceTile::AccountChoiceTile(const Look& look, QWidget* parent) : QPushButton(parent) {
    // Inside a dialog a push button is an auto-default one, which Enter could press; the tile opts
    // out.
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint on enter and leave, which the underMouse() shade in paintEvent() depends
    // on.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    if (!look.leadingIcon.isEmpty()) row->addWidget(tileGlyph(look.leadingIcon, look.leadingColour, this), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    title_ = dialogText({}, DialogTextStyle::entryTitle, this);
    if (look.titleColour) {
        QPalette palette = title_->palette();
        palette.setColor(QPalette::WindowText, *look.titleColour);
        title_->setPalette(palette);
    }
    text_ = dialogText({}, DialogTextStyle::small, this);
    for (QLabel* label : {title_, text_}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(label);
    }
    row->addLayout(lines, 1);
    if (!look.trailingIcon.isEmpty())
        row->addWidget(tileGlyph(look.trailingIcon, installedColorScheme().onSurfaceVariant, this), 0, Qt::AlignVCenter);
}

void AccountChoiceTile::setTexts(const QString& title, const QString& text) {
    title_->setText(title);
    text_->setText(text);
    // The button's own text is empty, so screen readers need the name and description from here.
    setAccessibleName(title);
    setAccessibleDescription(text);
    updateGeometry();
}

// QPushButton would measure its own empty text and come out too small for the labels.
QSize AccountChoiceTile::sizeHint() const { return layout()->sizeHint(); }

void AccountChoiceTile::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // The half-pixel inset puts a 1 px outline on whole pixels, from 0 to 1 at the left edge.
    panel.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    QColor surface = scheme.surfaceContainerHighest;
    // The first match wins: disabled, then pressed, then hovered, then at rest.
    surface.setAlphaF(!isEnabled() ? 0.3 : isDown() ? 0.9 : underMouse() ? 0.7 : 0.5);
    painter.fillPath(panel, surface);
    painter.setPen(QPen(hasFocus() ? scheme.primary : scheme.outlineVariant, hasFocus() ? 2 : 1));
    painter.drawPath(panel);
}

}  // namespace sk
