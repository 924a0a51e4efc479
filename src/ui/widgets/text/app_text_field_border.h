#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace sk {

// An outline around a text field. `gapPadding` is the room left on either side of the label
// where it cuts into the top edge.
struct AppTextFieldBorder {
    double cornerRadius = 4;
    double gapPadding = 4;
    QColor color;
    double width = 1;

    bool operator==(const AppTextFieldBorder&) const = default;
};

// The face of an outlined box that shows one value on one line (the dropdown field, the read-only
// value box): its height, the trailing icon's size and the padding across either side.
namespace outlined_face {
inline constexpr int height = 48;
inline constexpr int icon = 24;
inline constexpr int across = 12;
}  // namespace outlined_face

// What the theme says about text fields; the colours are the widget's scheme colours.
struct AppTextFieldTheme {
    QColor primary;
    QColor error;
    QColor outlineVariant;
    QColor onSurfaceVariant;
    // The theme's own text field borders, when it gives outline borders for them.
    std::optional<AppTextFieldBorder> enabledBorder;
    std::optional<AppTextFieldBorder> border;

    static AppTextFieldTheme of(const QWidget* context);
};

// The outline of the program's outlined text fields: corner radius and gap from the theme's
// enabled border, else its general border, else 4 and 4; side in `color`, or the outline-variant
// colour when invalid; the theme border's width, or 1 when that is 0.
AppTextFieldBorder buildAppTextFieldBorder(const AppTextFieldTheme& theme, const QColor& color = {});

}  // namespace sk
