#pragma once

#include "state/providers/kit/provider_state.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The scopes of bulk selection: one per list, and one per records folder (the prefix followed by
// the template id, the transit table id, or the transit table id, ":" and the topic page id).
inline const QString kFormsLibrarySelectionScope = QStringLiteral("bulk-selection:forms-library");
inline const QString kClassesListSelectionScope = QStringLiteral("bulk-selection:classes-list");
inline const QString kGroupsListSelectionScope = QStringLiteral("bulk-selection:groups-list");
inline const QString kRecordsImportedSelectionScope = QStringLiteral("bulk-selection:records-imported");
inline const QString kRecordsRecentSavedSelectionScope = QStringLiteral("bulk-selection:records-recent-saved");
inline const QString kRecordsSavedFoldersSelectionScope = QStringLiteral("bulk-selection:records-saved-folders");
inline const QString kRecordsTemplateSelectionScopePrefix = QStringLiteral("bulk-selection:records-template:");
inline const QString kRecordsTransitTableSelectionScopePrefix =
    QStringLiteral("bulk-selection:records-transit-table:");
inline const QString kRecordsTransitTopicSelectionScopePrefix =
    QStringLiteral("bulk-selection:records-transit-topic:");

// The items selected in one scope at a time; no scope and nothing selected when empty.
struct BulkSelectionState {
    std::optional<QString> activeScope;
    QSet<QString> selectedIds;

    bool isActiveFor(const QString& scope) const { return activeScope == scope; }
    bool isSelected(const QString& scope, const QString& id) const {
        return isActiveFor(scope) && selectedIds.contains(id);
    }
    bool operator==(const BulkSelectionState&) const = default;
};

// Holds the bulk selection of the list screens; nothing is stored. Empty at first; toggling off
// or syncing away the last selected id ends the selection. Main thread only.
class BulkSelectionNotifier final : public ProviderState {
public:
    const BulkSelectionState& state() const { return state_; }

    // Selects the ids (even none) in that scope, dropping any other scope's selection.
    void start(const QString& scope, const QStringList& ids);
    void selectAll(const QString& scope, const QStringList& ids) { start(scope, ids); }
    // Adds or removes the id in the active scope; in another scope, starts it with the id.
    void toggle(const QString& scope, const QString& id);
    // Ends the selection of that scope when it is the active one.
    void clear(const QString& scope);
    // Keeps only the selected ids still shown in the active scope.
    void syncAvailable(const QString& scope, const QStringList& availableIds);

private:
    // The scope with those ids, or the empty state when there are none.
    void select(const QString& scope, QSet<QString> ids);
    void setState(BulkSelectionState next);

    BulkSelectionState state_;
};

}  // namespace sk
