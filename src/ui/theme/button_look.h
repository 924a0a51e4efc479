#pragma once

#include "ui/theme/color_scheme.h"

#include <QColor>
#include <QMetaType>
#include <QPalette>
#include <QSize>
#include <QStringView>

#include <optional>

class QAbstractButton;
class QStyleOption;
class QWidget;

namespace sk {

// How the program's style draws a button: a rounded panel in `fill` with a 1 px edge in
// `border` (none when transparent), `hover` and `pressed` fills, a 2 px ring in `focusRing`
// while it has the keyboard focus (a look without a ring shows the focus as its hover fill), the
// disabled colours, and the label in `text`, `inset` from the edge (edge included), at least
// `minLabelHeight` high, centred unless `alignLeft`.
struct ButtonLook {
    QColor fill, text, border, hover, pressed, focusRing, disabledFill, disabledText, disabledBorder;
    int radius = 8;
    QSize inset{17, 7};
    int minLabelHeight = 0;
    bool alignLeft = false;

    bool operator==(const ButtonLook&) const = default;
};

// The look of a role named as `applyButtonRole` names it (ui/widgets/buttons/button_role.h), in
// the scheme's colours; an unknown name gives the outlined look.
ButtonLook roleButtonLook(QStringView role, const ColorScheme& scheme, bool toolButton);
// The look of a push button that says nothing of its own: tonal with an outline-variant edge, a
// dialog's default button filled in the primary; disabled in the palette's disabled button colours.
ButtonLook plainPushButtonLook(const ColorScheme& scheme, const QPalette& palette, bool defaultButton);
// A look of the button's own, which the style draws in place of its role's (the button keeps it
// until it is set again; a new theme reaches it only when the button sets it again).
void setButtonLook(QAbstractButton& button, const ButtonLook& look);
// Has the button take its look's new size and picture after a property the style reads changed.
void restyleButton(QAbstractButton& button);
// A look with a least label height makes that (with the inset) the button's minimum height, in
// place of one set before: the height every button of the program has had.
void keepMinimumHeight(QAbstractButton& button, const ButtonLook& look);
// What the style draws `widget` with, or none where Fusion draws it.
std::optional<ButtonLook> buttonLookOf(const QWidget* widget, const QStyleOption& option, const ColorScheme& scheme);

}  // namespace sk

Q_DECLARE_METATYPE(sk::ButtonLook)
