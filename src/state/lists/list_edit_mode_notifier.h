#pragma once

#include "domain/common/ordered_map.h"
#include "state/providers/kit/provider_state.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The one list being rearranged and pruned, with its draft, until the teacher saves or cancels.
// Saving belongs to the edit-mode toolbar: it stores the draft order as the list's custom order
// and hands the draft renames, avatar codes and soft-deleted ids to the item overrides.
struct ListEditState {
    bool isActive = false;
    std::optional<QString> listKey;
    QStringList draftOrder;
    OrderedMap<QString> draftRenames;      // item id → new name
    OrderedMap<QString> draftAvatarCodes;  // item id → new avatar code
    QSet<QString> draftSoftDeleted;        // ids marked for deletion
    bool isDirty = false;                  // the draft differs from what edit mode started with

    bool isActiveFor(const QString& key) const { return isActive && listKey == key; }
    bool operator==(const ListEditState&) const = default;
};

// Holds the edit mode of the list screens; nothing is stored. Not active at first. Main thread
// only.
class ListEditModeNotifier final : public ProviderState {
public:
    const ListEditState& state() const { return state_; }

    // Edits that list from the ids it shows, in place of any edit in progress.
    void enter(const QString& listKey, const QStringList& currentIds);
    void cancel();
    // Gives the edit its draft order when it has none yet (the list's items arrived after
    // `enter`); only for the list being edited.
    void seedDraftOrder(const QString& listKey, const QStringList& ids);
    // Takes the rearranged order of the list being edited; the same order changes nothing.
    void replaceDraftOrder(const QString& listKey, const QStringList& ids);
    // Marks or unmarks an id for deletion while editing; either makes the draft dirty.
    void softDelete(const QString& id);
    void undoSoftDelete(const QString& id);

private:
    void markSoftDeleted(const QString& id, bool deleted);
    void setState(ListEditState next);

    ListEditState state_;
};

}  // namespace sk
