#include "ui/widgets/buttons/toggle_text_button.h"

#include "ui/theme/button_look.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>

namespace sk {
namespace {

constexpr int kIconSize = 18;

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(float(alpha));
    return color;
}

}  // namespace

ToggleTextButton::ToggleTextButton(const QIcon& icon, const QString& label, Colors colors, QWidget* parent)
    : QToolButton(parent), icon_(icon), colors_(colors) {
    setText(label);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize({kIconSize, kIconSize});
    setAutoRaise(true);
    restyle();
}

void ToggleTextButton::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    restyle();
}

QColor ToggleTextButton::currentForeground() const {
    const QPalette& p = palette();
    if (!isEnabled()) return withAlpha(p.color(QPalette::Active, QPalette::WindowText), 0.38);
    if (!selected_) return p.color(QPalette::PlaceholderText);
    return colors_.foreground.isValid() ? colors_.foreground : p.color(QPalette::HighlightedText);
}

QColor ToggleTextButton::currentBackground() const {
    const QPalette& p = palette();
    // A disabled button keeps the colours of its state, the unselected one faded.
    if (!isEnabled() && !selected_) return withAlpha(p.color(QPalette::Active, QPalette::Button), 0.55);
    if (selected_)
        return colors_.selectedBackground.isValid() ? colors_.selectedBackground
                                                    : p.color(QPalette::Active, QPalette::Highlight);
    return colors_.unselectedBackground.isValid() ? colors_.unselectedBackground : p.color(QPalette::Button);
}

void ToggleTextButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) restyle();
}

void ToggleTextButton::restyle() {
    setIcon(selected_ ? materialIcon(u"check", currentForeground()) : icon_);
    // The keyboard focus shows as a 2 px ring inside the same size: in the highlight on an
    // unselected button, in the text colour on a selected one, whose fill is the highlight.
    const QColor ring = palette().color(QPalette::Active, selected_ ? QPalette::WindowText : QPalette::Highlight);
    ButtonLook look;
    look.fill = look.hover = look.pressed = look.disabledFill = currentBackground();
    look.text = look.disabledText = currentForeground();
    look.border = look.disabledBorder = Qt::transparent;
    look.focusRing = ring;
    look.radius = 8;
    look.inset = {10, 4};
    setButtonLook(*this, look);
}

}  // namespace sk
