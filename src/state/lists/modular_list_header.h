#pragma once

#include "state/lists/bulk_selection_notifier.h"
#include "state/lists/list_edit_mode_notifier.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace sk {

// The toolbar a list screen shows above its list.
enum class ListHeader { search, editMode, selection };

// The selection toolbar while the screen's scope is selecting, else the edit-mode toolbar while
// the screen's list is being edited, else the search toolbar.
ListHeader listHeaderFor(const BulkSelectionState& selection, const ListEditState& edit,
                         const std::optional<QString>& scope, const std::optional<QString>& listKey);

// What the selection toolbar shows of a scope's selection among the available ids.
struct SelectionSummary {
    int selectedCount = 0;
    bool allSelected = false;       // every available id is selected (and there is one)
    bool selectAllAllowed = false;  // there is something to select
    bool operator==(const SelectionSummary&) const = default;
};
SelectionSummary selectionSummary(const BulkSelectionState& selection, const QString& scope,
                                  const QStringList& availableIds);

// "Deselect All" once every available id is selected, else "Select All".
void toggleSelectAll(BulkSelectionNotifier& selection, const QString& scope, const QStringList& availableIds);

// Deletes the items behind the ids; answers whether it did.
using BulkDeleteHandler = std::function<QCoro::Task<bool>(QStringList ids)>;

// Hands the selected available ids, in the order of the available ids, to the handler; once it
// answers yes, the selection ends if `owner` (the view that asked) is still there.
QCoro::Task<> deleteSelected(BulkSelectionNotifier& selection, QString scope, QStringList availableIds,
                             BulkDeleteHandler handler, QPointer<QObject> owner);

}  // namespace sk
