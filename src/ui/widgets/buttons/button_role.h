#pragma once

class QAbstractButton;

namespace sk {

// The looks of the shared views' buttons, in the installed theme's colours: filled (primary),
// danger (filled in the error colour), tonal (secondary container), outlined, text (no frame),
// dangerText (no frame, in the error colour) and dangerOutlined (outlined in the error colour). The button follows a later theme change.
enum class ButtonRole { filled, danger, tonal, outlined, text, dangerText, dangerOutlined };

void applyButtonRole(QAbstractButton& button, ButtonRole role);

}  // namespace sk
