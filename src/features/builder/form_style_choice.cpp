/*
 * Applies the style dialog's actions to its working colours, keeping the gradient flag apart from
 * the end colour, so either can change without the other.
 */
#include "features/builder/form_style_choice.h"

namespace sk {

FormStyleChoice FormStyleChoice::of(std::optional<std::uint32_t> startColor, std::optional<std::uint32_t> endColor) {
    return {startColor, endColor, startColor.has_value() && endColor.has_value()};
}

void FormStyleChoice::chooseBackground() {
    gradient = false;
    endColor.reset();
}

void FormStyleChoice::chooseGradient() {
    gradient = true;
    // An end colour already set is kept; after chooseBackground there is none, so the gradient
    // starts out with two equal colours.
    if (!endColor) endColor = startColor;
}

void FormStyleChoice::useAppDefault() {
    startColor.reset();
    endColor.reset();
    gradient = false;
}

void FormStyleChoice::setStartColor(std::uint32_t color) { startColor = color; }

void FormStyleChoice::clearStartColor() { useAppDefault(); }

void FormStyleChoice::setEndColor(std::uint32_t color) { endColor = color; }

void FormStyleChoice::clearEndColor() { endColor.reset(); }

}  // namespace sk
