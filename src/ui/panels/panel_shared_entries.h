#pragma once

#include "ui/panels/panel_navigation.h"
#include "ui/panels/secondary_panel_content.h"

#include <cstdint>

namespace sk {

// "All Forms", leading to "/forms"; marked selected there only when `selectable`.
SecondaryPanelItem allFormsEntry(const PanelNavigation& navigation, bool selectable);

// The "Archived" quick link of a list panel: "<base>/archives" with the archived count.
SecondaryPanelItem archivedQuickLink(const PanelNavigation& navigation, const QString& basePath, std::int64_t count);

// The import and export row of a list panel: "<base>/import" and "<base>/bulk-export", each
// selected on its own path; export only when `exportEnabled`.
PanelFooter importExportRow(const PanelNavigation& navigation, const QString& basePath, bool exportEnabled);

}  // namespace sk
