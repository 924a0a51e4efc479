#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sk {

enum class ShellAppBarButtonType { icon, text };

// "ShellAppBarButtonType.icon" or "ShellAppBarButtonType.text".
QString shellAppBarButtonTypeText(ShellAppBarButtonType type);

// What a button runs. Two buttons are equal only when they hold the very same action object.
using ShellAppBarAction = std::shared_ptr<const std::function<void()>>;

inline ShellAppBarAction makeShellAppBarAction(std::function<void()> action) {
    return std::make_shared<const std::function<void()>>(std::move(action));
}

// How the bar draws a button, decided in this order: an icon button; a text button with an icon
// that is not loading is a toggle; a tonal filled button; a plain text button.
enum class ShellAppBarButtonKind { icon, toggle, tonal, text };

// One button that a screen puts into the shell's app bar. A value compared over all its fields.
struct ShellAppBarButtonConfig {
    ShellAppBarButtonType type = ShellAppBarButtonType::icon;
    std::optional<QString> icon;     // a Material icon's name ("add", "delete_outlined")
    std::optional<QString> label;    // a text button's text
    std::optional<QString> tooltip;  // an icon button's tooltip
    ShellAppBarAction onPressed;     // none: the button shows disabled
    bool isLoading = false;          // a text button shows a progress indicator instead of its label
    bool isToggled = false;          // a toggle's pressed state
    bool isTonal = false;

    ShellAppBarButtonKind kind() const;
    bool operator==(const ShellAppBarButtonConfig&) const = default;
};

// The buttons one screen puts into the bar: one at its start, two at its end.
struct ShellAppBarActions {
    std::optional<ShellAppBarButtonConfig> leading;
    std::optional<ShellAppBarButtonConfig> primary;
    std::optional<ShellAppBarButtonConfig> secondary;

    // The primary and the secondary button, in that order, leaving out the absent ones.
    std::vector<ShellAppBarButtonConfig> rightButtons() const;
    bool operator==(const ShellAppBarActions&) const = default;
};

}  // namespace sk
