/*
 * Decides the colours and measures a button is drawn with and keeps the button's minimum height in
 * step with them. `buttonLookOf` settles which look applies: one stored on the button, else one
 * made from its role, else the plain push button look. `setButtonLook` stores a look and then
 * restyles the button, which asks `buttonLookOf` again, so the property has to be written before
 * the restyle. Role and plain looks are worked out from the given colour scheme at each call,
 * while a stored look keeps the colours it was made with.
 */
#include "ui/theme/button_look.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QAbstractButton>
#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVariant>

namespace sk {
namespace {

constexpr char kButtonLookProperty[] = "buttonLook";
// Only read here: the code that gives a button its role has to write a property of exactly this
// name.
constexpr char kButtonRoleProperty[] = "buttonRole";

struct ButtonRoleColors {
    QColor fill, text, border;
};

// Roles with a fill repeat it as the border, so their edge does not show. Callers tell the other
// roles apart by the fill's zero alpha, so a role meant to look unfilled has to return a fully
// transparent fill.
ButtonRoleColors buttonRoleColors(QStringView role, const ColorScheme& s) {
    if (role == u"filled") return {s.primary, s.onPrimary, s.primary};
    if (role == u"danger") return {s.error, s.onError, s.error};
    if (role == u"tonal") return {s.secondaryContainer, s.onSecondaryContainer, s.secondaryContainer};
    if (role == u"floating") return {s.primaryContainer, s.onPrimaryContainer, s.primaryContainer};
    if (role == u"text") return {Qt::transparent, s.primary, Qt::transparent};
    if (role == u"dangerText") return {Qt::transparent, s.error, Qt::transparent};
    if (role == u"dangerOutlined") return {Qt::transparent, s.error, s.error};
    if (role == u"successOutlined") {
        const QColor green(s.dark ? 0xFF81C784 : 0xFF2E7D32);
        return {Qt::transparent, green, green};
    }
    if (role == u"warningOutlined") {
        const QColor orange(s.dark ? 0xFFFFB74D : 0xFFB26A00);
        return {Qt::transparent, orange, orange};
    }
    return {Qt::transparent, s.primary, s.outline};
}

// The fill under a hovered or pressed button: its text colour laid over the fill at `opacity`.
QColor stateFill(const QColor& fill, const QColor& text, double opacity) {
    // A transparent fill has no colour to blend with: `blendOver` ignores the lower colour's alpha
    // and would mix with the black behind Qt::transparent into an opaque shade. A translucent text
    // colour lets the background show through instead.
    return fill.alpha() == 0 ? withOpacity(text, opacity) : blendOver(text, opacity, fill);
}

}  // namespace

ButtonLook roleButtonLook(QStringView role, const ColorScheme& s, bool toolButton) {
    const auto [fill, text, border] = buttonRoleColors(role, s);
    const bool floating = role == u"floating";
    ButtonLook look;
    look.fill = fill;
    look.text = text;
    look.border = border;
    look.hover = stateFill(fill, text, 0.08);
    look.pressed = stateFill(fill, text, 0.12);
    // The focus ring is the button's edge: on a filled button one in the fill's colour would not show.
    look.focusRing = fill.alpha() == 0 ? s.primary : s.onSurface;
    // The floating role gets an opaque fill, so what it floats over does not show through while it
    // is disabled. Unfilled roles stay unfilled, and the other filled ones turn a translucent
    // grey.
    look.disabledFill = floating ? s.surfaceContainerHighest
                        : fill.alpha() == 0 ? QColor(Qt::transparent)
                                            : withOpacity(s.onSurface, 0.12);
    look.disabledText = withOpacity(s.onSurface, floating ? 0.42 : 0.38);
    // A button drawn by its outline keeps a faint one while disabled.
    const bool outlinedLook = fill.alpha() == 0 && border.alpha() != 0;
    look.disabledBorder = outlinedLook ? withOpacity(s.onSurface, 0.12) : look.disabledFill;
    // With the 20 px label the inset makes a push button 20 + 2 * 9 = 38 px high, so radius 18
    // rounds its ends almost fully. A tool button comes to 20 + 2 * 5 = 30 px.
    look.radius = toolButton ? 8 : 18;
    look.inset = toolButton ? QSize(5, 5) : QSize(19, 9);
    look.minLabelHeight = 20;
    return look;
}

ButtonLook plainPushButtonLook(const ColorScheme& s, const QPalette& palette, bool defaultButton) {
    ButtonLook look;
    look.fill = defaultButton ? s.primary : s.secondaryContainer;
    look.text = defaultButton ? s.onPrimary : s.onSecondaryContainer;
    look.border = defaultButton ? s.primary : s.outlineVariant;
    look.hover = stateFill(look.fill, look.text, 0.08);
    look.pressed = stateFill(look.fill, look.text, 0.12);
    look.focusRing = defaultButton ? s.onSurface : s.primary;
    look.disabledFill = palette.color(QPalette::Disabled, QPalette::Button);
    look.disabledText = palette.color(QPalette::Disabled, QPalette::ButtonText);
    look.disabledBorder = look.disabledFill;
    look.radius = 8;
    look.inset = {17, 7};
    look.minLabelHeight = 20;
    return look;
}

void setButtonLook(QAbstractButton& button, const ButtonLook& look) {
    const QVariant value = QVariant::fromValue(look);
    // An equal look ends here, which spares the button a new size, an event and a repaint.
    if (button.property(kButtonLookProperty) == value) return;
    button.setProperty(kButtonLookProperty, value);
    restyleButton(button);
}

void restyleButton(QAbstractButton& button) {
    // A plain QStyleOption makes the cast to QStyleOptionButton in `buttonLookOf` yield null, so a
    // default push button counts as an ordinary one here. That does no harm while only the height
    // is used and both plain looks share it (20 + 2 * 7 = 34 px). If their insets or label heights
    // ever differ, this needs a real button option.
    QStyleOption option;
    option.initFrom(&button);
    if (const auto look = buttonLookOf(&button, option, installedColorScheme())) keepMinimumHeight(button, *look);
    // The button keeps its size until its look changes as a style change says.
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(&button, &change);
    button.update();
}

void keepMinimumHeight(QAbstractButton& button, const ButtonLook& look) {
    // A label height of 0 leaves the minimum height alone, including one set for an earlier look.
    if (look.minLabelHeight > 0) button.setMinimumHeight(look.minLabelHeight + 2 * look.inset.height());
}

std::optional<ButtonLook> buttonLookOf(const QWidget* widget, const QStyleOption& option, const ColorScheme& scheme) {
    // QCommandLinkButton derives from QPushButton, so it has to be ruled out first or it would end
    // up with the plain look. It gets none even if it carries a look or a role.
    if (!widget || qobject_cast<const QCommandLinkButton*>(widget)) return std::nullopt;
    if (const QVariant own = widget->property(kButtonLookProperty); own.canConvert<ButtonLook>()) return own.value<ButtonLook>();
    const bool toolButton = qobject_cast<const QToolButton*>(widget);
    // An unset property reads as an empty string, which passes the button on to the plain look
    // below.
    if (const QString role = widget->property(kButtonRoleProperty).toString(); !role.isEmpty())
        return roleButtonLook(role, scheme, toolButton);
    if (!qobject_cast<const QPushButton*>(widget)) return std::nullopt;
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
    return plainPushButtonLook(scheme, option.palette, button && (button->features & QStyleOptionButton::DefaultButton));
}

}  // namespace sk
