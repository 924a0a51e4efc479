#pragma once

#include <cstdint>
#include <optional>

namespace sk {

// What the "Form Style" dialog answers: the background's start colour and, only with it, its end
// colour (ARGB32). Two nones select the app's own background.
struct FormBackgroundStyleSelection {
    std::optional<std::uint32_t> startColor;
    std::optional<std::uint32_t> endColor;

    bool operator==(const FormBackgroundStyleSelection&) const = default;
};

// The working values of the "Form Style" dialog while it is open, with what its buttons and
// colour fields do to them. The gradient flag starts on when both colours are given.
struct FormStyleChoice {
    std::optional<std::uint32_t> startColor;
    std::optional<std::uint32_t> endColor;
    bool gradient = false;

    static FormStyleChoice of(std::optional<std::uint32_t> startColor, std::optional<std::uint32_t> endColor);

    // "Background": one colour, the end colour dropped.
    void chooseBackground();
    // "Gradient": a missing end colour becomes a copy of the start colour.
    void chooseGradient();
    // "Use app default": no colours, no gradient.
    void useAppDefault();
    void setStartColor(std::uint32_t color);
    // Clearing the primary colour leaves no colours and no gradient.
    void clearStartColor();
    void setEndColor(std::uint32_t color);
    // Clearing the secondary colour keeps the gradient flag.
    void clearEndColor();

    // Which mode buttons show selected ("Background" and "Use app default" can both be).
    bool backgroundSelected() const { return !gradient; }
    bool gradientSelected() const { return gradient; }
    bool appDefaultSelected() const { return !startColor; }
    // The end colour as the preview and the answer take it: only while the gradient flag is on.
    std::optional<std::uint32_t> effectiveEndColor() const { return gradient ? endColor : std::nullopt; }
    // What "Save" answers.
    FormBackgroundStyleSelection selection() const { return {startColor, effectiveEndColor()}; }

    bool operator==(const FormStyleChoice&) const = default;
};

}  // namespace sk
