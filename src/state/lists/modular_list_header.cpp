/*
 * Decides which toolbar a list shows and carries out select-all and bulk deletion on the shared
 * selection.
 */
#include "state/lists/modular_list_header.h"

namespace sk {

ListHeader listHeaderFor(const BulkSelectionState& selection, const ListEditState& edit,
                         const std::optional<QString>& scope, const std::optional<QString>& listKey) {
    if (scope && selection.isActiveFor(*scope)) return ListHeader::selection;
    if (listKey && edit.isActiveFor(*listKey)) return ListHeader::editMode;
    return ListHeader::search;
}

SelectionSummary selectionSummary(const BulkSelectionState& selection, const QString& scope,
                                  const QStringList& availableIds) {
    const int count = selection.isActiveFor(scope) ? int(selection.selectedIds.size()) : 0;
    // Only the counts are compared, so the selection must lie within the available ids, without
    // repeats among them: 3 of 3 gives true, 2 of 3 and 0 of 0 false.
    return {count, !availableIds.isEmpty() && count == availableIds.size(), !availableIds.isEmpty()};
}

void toggleSelectAll(BulkSelectionNotifier& selection, const QString& scope, const QStringList& availableIds) {
    if (selectionSummary(selection.state(), scope, availableIds).allSelected) {
        selection.clear(scope);
    } else {
        selection.selectAll(scope, availableIds);
    }
}

// The scope, ids and handler are taken by value to survive the wait in the coroutine's frame;
// `selection` is a reference and must outlive the task.
QCoro::Task<> deleteSelected(BulkSelectionNotifier& selection, QString scope, QStringList availableIds,
                             BulkDeleteHandler handler, QPointer<QObject> owner) {
    if (!handler) co_return;
    QStringList chosen;
    for (const QString& id : availableIds)
        if (selection.state().isSelected(scope, id)) chosen.push_back(id);
    const bool deleted = co_await handler(chosen);
    // `owner` is read after the wait, when its QPointer is null if the view was destroyed
    // meanwhile.
    if (deleted && owner) selection.clear(scope);
}

}  // namespace sk
