#pragma once

#include "ui/panels/panel_icon.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace sk {

// The code avatar drawn instead of an entry's icon: up to three characters in a colour.
struct PanelCodeAvatar {
    QString text;
    QColor color;
};

// One tile of a secondary panel, with every decision already made: what it says, how it is
// marked, and what a tap does. A tile without `onTap` is drawn disabled and never selected.
struct SecondaryPanelItem {
    PanelIcon icon = PanelIcon::folder;
    QString iconAsset;                     // an "icons8-" picture drawn instead of the icon
    std::optional<PanelCodeAvatar> avatar;  // drawn instead of either
    QString title;
    int titleMaxLines = 1;  // 1 or 2
    QString subtitle;
    QString trailingChip;  // a small rounded label at the end (a subtopic's date)
    bool selected = false;
    bool pinned = false;
    bool inactive = false;
    bool skeleton = false;   // a placeholder row while the list loads
    bool separator = false;  // a divider line between two parts of the list, nothing else
    std::function<void()> onTap;

    bool enabled() const { return static_cast<bool>(onTap); }
    bool effectivelySelected() const { return enabled() && selected; }
};

// `count` placeholder tiles with the icon: "Loading item <n>", with "Loading metadata" under the
// odd ones, drawn enabled (their tap does nothing).
std::vector<SecondaryPanelItem> secondaryPanelLoadingItems(PanelIcon icon, int count = 5);

}  // namespace sk
