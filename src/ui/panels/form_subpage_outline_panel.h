#pragma once

#include "ui/panels/secondary_panel_view.h"

namespace sk {

// The forms panel on a form's own paths ("/forms/new", a template page and its editor, a table
// form's full-form page): "Form Fields" with "All Forms" (and, on a table form, the table's
// entry) over the outline of the form on screen. The outline is what the form's screen
// registered; until it does, the stored template's fields (nothing on a table form's page).
// Choosing a row asks the screen to jump to it; in the builder, moving a row asks it to move the
// field. Everything goes through the outline registry.
SecondaryPanelContent buildFormSubpageOutlinePanel(PanelScope& scope);

}  // namespace sk
