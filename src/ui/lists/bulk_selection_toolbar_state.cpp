/*
 * Maps a selection's count and flags to the toolbar state, in the struct's field order.
 */
#include "ui/lists/bulk_selection_toolbar_state.h"

namespace sk {

BulkSelectionToolbarState bulkSelectionToolbarState(int selectedCount, bool allSelected, bool selectAllAllowed) {
    return {allSelected, selectAllAllowed, selectedCount >= 1};
}

}  // namespace sk
