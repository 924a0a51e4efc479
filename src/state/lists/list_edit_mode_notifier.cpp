/*
 * Keeps the draft of the one list being edited. Each change copies the state, alters the copy and
 * hands it to setState, which swaps it in and signals only when it differs.
 */
#include "state/lists/list_edit_mode_notifier.h"

namespace sk {

void ListEditModeNotifier::enter(const QString& listKey, const QStringList& currentIds) {
    // Starting from a fresh state leaves no renames, deletion marks or dirty flag from an earlier
    // edit.
    ListEditState next;
    next.isActive = true;
    next.listKey = listKey;
    next.draftOrder = currentIds;
    setState(std::move(next));
}

void ListEditModeNotifier::cancel() { setState(ListEditState{}); }

void ListEditModeNotifier::seedDraftOrder(const QString& listKey, const QStringList& ids) {
    // Seeding leaves isDirty alone, since late-arriving items are the starting point and not a
    // change by the user.
    if (!state_.isActiveFor(listKey) || !state_.draftOrder.isEmpty()) return;
    ListEditState next = state_;
    next.draftOrder = ids;
    setState(std::move(next));
}

void ListEditModeNotifier::replaceDraftOrder(const QString& listKey, const QStringList& ids) {
    if (!state_.isActiveFor(listKey) || ids == state_.draftOrder) return;
    ListEditState next = state_;
    next.draftOrder = ids;
    next.isDirty = true;
    setState(std::move(next));
}

void ListEditModeNotifier::softDelete(const QString& id) { markSoftDeleted(id, true); }

void ListEditModeNotifier::undoSoftDelete(const QString& id) { markSoftDeleted(id, false); }

void ListEditModeNotifier::markSoftDeleted(const QString& id, bool deleted) {
    if (!state_.isActive) return;
    ListEditState next = state_;
    if (deleted)
        next.draftSoftDeleted.insert(id);
    else
        next.draftSoftDeleted.remove(id);
    // Set without comparing, so marking an id and then unmarking it still leaves the draft dirty.
    next.isDirty = true;
    setState(std::move(next));
}

void ListEditModeNotifier::setState(ListEditState next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
