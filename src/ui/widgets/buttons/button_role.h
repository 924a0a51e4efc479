#pragma once

class QAbstractButton;
class QColor;

namespace sk {

// The looks of the shared views' buttons, in the installed theme's colours: filled (primary),
// danger (filled in the error colour), tonal (secondary container), outlined, text (no frame),
// dangerText (no frame, in the error colour), dangerOutlined (outlined in the error colour) and
// the outlined greens and oranges of actions that make something active or inactive
// (successOutlined, warningOutlined), and floating (primary container; disabled, the highest surface
// container with faded text) for a button that floats over a page. The program's style draws the
// role, named in the button's "buttonRole" property, in the installed theme, so the button follows
// a later theme change.
enum class ButtonRole {
    filled,
    danger,
    tonal,
    outlined,
    text,
    dangerText,
    dangerOutlined,
    successOutlined,
    warningOutlined,
    floating
};

void applyButtonRole(QAbstractButton& button, ButtonRole role);
// The colour of the role's text (and of the icon it wants), in the installed theme.
QColor buttonRoleForeground(ButtonRole role);

}  // namespace sk
