#include "ui/panels/secondary_panel_item.h"

namespace sk {

std::vector<SecondaryPanelItem> secondaryPanelLoadingItems(PanelIcon icon, int count) {
    std::vector<SecondaryPanelItem> items;
    for (int n = 1; n <= count; ++n) {
        SecondaryPanelItem item;
        item.icon = icon;
        item.title = QStringLiteral("Loading item %1").arg(n);
        if (n % 2 == 1) item.subtitle = QStringLiteral("Loading metadata");
        item.skeleton = true;
        item.onTap = [] {};
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace sk
