#include "ui/widgets/text/app_text_field_border.h"

namespace sk {

AppTextFieldTheme AppTextFieldTheme::of(const QWidget* context) {
    const QPalette palette = context ? context->palette() : QPalette();
    const bool dark = palette.color(QPalette::Window).lightness() < 128;
    return {palette.color(QPalette::Highlight),
            dark ? QColor(0xF2B8B5) : QColor(0xB3261E),
            palette.color(QPalette::Mid),
            palette.color(QPalette::PlaceholderText),
            std::nullopt,
            std::nullopt};
}

AppTextFieldBorder buildAppTextFieldBorder(const AppTextFieldTheme& theme, const QColor& color) {
    const AppTextFieldBorder shape = theme.enabledBorder ? *theme.enabledBorder
                                     : theme.border      ? *theme.border
                                                         : AppTextFieldBorder{};
    return {shape.cornerRadius, shape.gapPadding, color.isValid() ? color : theme.outlineVariant,
            shape.width == 0 ? 1 : shape.width};
}

}  // namespace sk
