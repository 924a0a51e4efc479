#pragma once

#include "ui/widgets/text/app_text_field_border.h"

#include <QIcon>
#include <QMargins>
#include <QSize>
#include <QString>

#include <optional>

namespace sk {

// How a text field is dressed: its texts around the input and, when outlined, its five outlines.
// Empty texts are not shown.
struct AppTextFieldDecoration {
    bool dense = true;
    QString labelText;
    QString hintText;
    QString helperText;
    QString errorText;    // shown in place of the helper, and turns the outline to the error colour
    QString counterText;  // under the field at the end
    QString prefixText;
    QString suffixText;
    QIcon suffixIcon;
    QSize suffixIconConstraints;             // the icon's size; 20 by 20 when empty
    std::optional<QMargins> contentPadding;  // around the input inside the outline
    bool alignLabelWithHint = false;         // a resting label sits at the top, where the hint starts
    bool outlined = false;                   // else the field is underlined
    // What screen readers call a field that shows neither label nor hint (the title its card
    // shows over it, say).
    QString spokenNameText;

    std::optional<AppTextFieldBorder> border;  // disabled
    std::optional<AppTextFieldBorder> enabledBorder;
    std::optional<AppTextFieldBorder> focusedBorder;
    std::optional<AppTextFieldBorder> errorBorder;
    std::optional<AppTextFieldBorder> focusedErrorBorder;
};

// `decoration` as given; when outlined, with its five outlines from buildAppTextFieldBorder: the
// plain and enabled ones in the outline-variant colour, the focused one in the primary colour and
// the two error ones in the error colour.
AppTextFieldDecoration buildAppTextFieldDecoration(const AppTextFieldTheme& theme,
                                                   AppTextFieldDecoration decoration);

}  // namespace sk
