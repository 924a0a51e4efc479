#pragma once

#include "domain/entities/transit/transit_table.h"
#include "state/panels/transit_table_route.h"
#include "state/providers/kit/async_value.h"
#include "ui/panels/secondary_panel_view.h"

#include <vector>

namespace sk {

// The forms panel on a table form's paths: "All Forms", the table's own page, its TP page and
// the subtopics of the selected topic page with their dates. A table that is loading, failed or
// not stored shows the first two only.
SecondaryPanelContent buildTransitTablePanel(PanelScope& scope, const TransitTableRouteInfo& route,
                                             const AsyncValue<std::vector<TransitTable>>& tables);

}  // namespace sk
