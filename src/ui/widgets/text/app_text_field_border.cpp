/*
 * Reads the text field colours from a widget's colour scheme and works out the outline from them.
 */
#include "ui/widgets/text/app_text_field_border.h"

#include "ui/colour/scheme_colors.h"

namespace sk {

AppTextFieldTheme AppTextFieldTheme::of(const QWidget* context) {
    const SchemeColors scheme = SchemeColors::of(context);
    // Both theme borders are left unset, so the shape falls back to the struct's defaults.
    return {scheme.primary, scheme.error, scheme.outlineVariant, scheme.onSurfaceVariant, std::nullopt, std::nullopt};
}

AppTextFieldBorder buildAppTextFieldBorder(const AppTextFieldTheme& theme, const QColor& color) {
    const AppTextFieldBorder shape = theme.enabledBorder ? *theme.enabledBorder
                                     : theme.border      ? *theme.border
                                                         : AppTextFieldBorder{};
    // Only the shape is taken over; the theme border's own colour is not used.
    return {shape.cornerRadius, shape.gapPadding, color.isValid() ? color : theme.outlineVariant,
            shape.width == 0 ? 1 : shape.width};
}

}  // namespace sk
