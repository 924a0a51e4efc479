#pragma once

#include "state/providers/kit/async_value.h"
#include "state/shell/shell_app_bar_actions.h"
#include "state/shell/shell_layout.h"

#include <QString>

#include <optional>
#include <vector>

namespace sk {

// What the shell's app bar shows for the current route, worked out from the route, the fixed
// table's entry for its path, the records folder and what the screen registered; the same in
// every layout but for the arrow and the menu.
struct ShellHeaderInputs {
    ShellLayout layout = ShellLayout::desktop;
    QString path;                           // the location's path, without its query
    std::optional<QString> titleQuery;      // the "title" query parameter as it stands
    QString configTitle;                    // the fixed table's title (may be empty)
    std::optional<QString> configBackRoute;
    std::optional<QString> configIcon;
    std::optional<QString> configIconAsset;
    AsyncValue<QString> asyncTitle = AsyncValue<QString>::loading();
    // The open records folder's title; none at the root. Read only on "/records".
    std::optional<QString> folderTitle;
    bool folderAtRoot = true;
    std::optional<ShellAppBarActions> actions;
    bool hasTutorial = false;               // the route has guides: the bar ends with "Tutorial"
    QString destinationLabel;               // the current section's label
    QString destinationIcon;                // the section's glyph
    std::optional<QString> destinationIconAsset;
};

// What the back control does.
enum class ShellBackAction { none, folderUp, route };

struct ShellHeader {
    bool showBack = false;
    ShellBackAction back = ShellBackAction::none;
    std::optional<QString> backRoute;  // for `route`
    QString title;
    QString icon;
    std::optional<QString> iconAsset;
    bool arrow = false;                // the back control shows an arrow, not the page icon
    std::optional<ShellAppBarButtonConfig> leading;
    std::vector<ShellAppBarButtonConfig> rightButtons;  // the Tutorial button, when there is one, last
    bool menu = false;                 // mobile: the page icon opens the drawer

    bool operator==(const ShellHeader&) const = default;
};

// The header for the inputs. The Tutorial button's `onPressed` is `openTutorial`.
ShellHeader composeShellHeader(const ShellHeaderInputs& inputs, const ShellAppBarAction& openTutorial);

// Whether the path is a page of a table form's subpage ("/forms/table/…/subpage/…").
bool isTableSubpage(const QString& path);

}  // namespace sk
