#pragma once

namespace sk {

// What the bulk selection toolbar offers for a selection.
struct BulkSelectionToolbarState {
    bool toggleDeselects = false;  // the toggle shows "Deselect All" with a ticked box
    bool toggleEnabled = false;
    bool deleteEnabled = false;
    bool operator==(const BulkSelectionToolbarState&) const = default;
};

// The toggle deselects once everything is selected and works only where selecting all is
// allowed; deleting needs at least one selected item.
BulkSelectionToolbarState bulkSelectionToolbarState(int selectedCount, bool allSelected, bool selectAllAllowed);

}  // namespace sk
