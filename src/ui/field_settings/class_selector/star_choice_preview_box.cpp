/*
 * Draws a fixed-size square with a star choice's symbol; setOption() stores what to show and asks
 * for a repaint, and paintEvent() reads the theme anew each time.
 */
#include "ui/field_settings/class_selector/star_choice_preview_box.h"

#include "ui/class_selector/star_choice_square.h"
#include "ui/field_settings/class_selector/star_choice_symbol_rules.h"
#include "ui/theme/theme_installer.h"

#include <QPainter>

namespace sk {

StarChoicePreviewBox::StarChoicePreviewBox(int edge, double iconSize, double fontScale, QWidget* parent)
    : QWidget(parent), edge_(edge), iconSize_(iconSize), fontScale_(fontScale) {
    setFixedSize(edge, edge);
    // Mouse events pass through to the widget beneath, as the box only displays.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StarChoicePreviewBox::setOption(const QString& symbol, std::optional<QColor> outline) {
    symbol_ = symbol;
    outline_ = outline;
    update();
}

double StarChoicePreviewBox::symbolFontSize() const { return starChoicePreviewFontSize(symbol_, iconSize_, fontScale_); }

void StarChoicePreviewBox::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    StarChoiceSquareLook look;
    look.symbol = symbol_;
    // Without an outline of its own the option takes the colour of the theme installed at paint
    // time.
    look.borderColor = outline_.value_or(scheme.outlineVariant);
    QPainter painter(this);
    painter.setFont(font());
    paintStarChoiceSquare(painter, QRectF(rect()), look, scheme, {12, iconSize_, fontScale_});
}

}  // namespace sk
