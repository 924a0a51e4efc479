/*
 * Fills in the outlines of a text field's decoration from the theme and passes its other settings
 * through unchanged.
 */
#include "ui/widgets/text/app_text_field_decoration.h"

namespace sk {

AppTextFieldDecoration buildAppTextFieldDecoration(const AppTextFieldTheme& theme,
                                                   AppTextFieldDecoration decoration) {
    if (!decoration.outlined) return decoration;
    // Outlines the caller had already set are overwritten from here on.
    decoration.border = buildAppTextFieldBorder(theme);
    decoration.enabledBorder = buildAppTextFieldBorder(theme);
    decoration.focusedBorder = buildAppTextFieldBorder(theme, theme.primary);
    decoration.errorBorder = buildAppTextFieldBorder(theme, theme.error);
    decoration.focusedErrorBorder = buildAppTextFieldBorder(theme, theme.error);
    return decoration;
}

}  // namespace sk
