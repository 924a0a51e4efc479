/*
 * Drives one list's edit mode on top of the shared notifiers; the controller itself holds only the
 * list key, the removal handler and the saving mark. enter starts a draft in the edit-mode
 * notifier, and save or cancel ends it. save takes copies of all it needs before it waits for the
 * removal handler, then writes the order, then the overrides, and ends edit mode last.
 */
#include "state/lists/list_edit_controller.h"

#include "state/lists/list_edit_mode_notifier.h"
#include "state/lists/modular_list_rules.h"
#include "state/settings/item_overrides_notifier.h"
#include "state/settings/list_order_notifier.h"

#include <QPointer>

namespace sk {

ListEditController::ListEditController(Notifiers notifiers, QString listKey, ListRemovalHandler removal,
                                       QObject* parent)
    : QObject(parent), notifiers_(notifiers), listKey_(std::move(listKey)), removal_(std::move(removal)) {
    // isEditing and canSave are computed from the notifier's state, so its changes must be passed
    // on for a toolbar to refresh.
    connect(&notifiers_.editMode, &ProviderState::changed, this, &ListEditController::changed);
}

bool ListEditController::isEditing() const { return notifiers_.editMode.state().isActiveFor(listKey_); }

bool ListEditController::canSave() const { return isEditing() && !saving_ && notifiers_.editMode.state().isDirty; }

void ListEditController::enter(const std::optional<QStringList>& currentIds) {
    // Only absent ids fall back to the stored order; a given but empty list is used as it is.
    notifiers_.editMode.enter(listKey_, currentIds.value_or(notifiers_.orders.state().getOrder(listKey_)));
}

QCoro::Task<> ListEditController::save() {
    if (saving_ || !isEditing()) co_return;
    // Everything the save needs after the removal answer lives in this frame, not in the
    // controller: the toolbar may be gone by the time the handler answers.
    const ListEditState draft = notifiers_.editMode.state();
    const Notifiers notifiers = notifiers_;
    const QString listKey = listKey_;
    // The copy keeps whatever the handler captured alive while its task is suspended, even after
    // removal_ is destroyed with the controller.
    const ListRemovalHandler removal = removal_;
    const QPointer<ListEditController> self(this);
    // The QPointer turns null once the controller is destroyed, so the mark is touched only while
    // there is one.
    const auto clearSavingMark = [&self] {
        if (self) self->setSaving(false);
    };

    const QStringList removed = orderedRemovedIds(draft.draftOrder, draft.draftSoftDeleted);
    // With draft order a, b, c and b marked, this becomes a, c.
    QStringList kept;
    for (const QString& id : draft.draftOrder)
        if (!draft.draftSoftDeleted.contains(id)) kept.push_back(id);
    const bool realRemoval = !removed.isEmpty() && removal;

    // Set before the wait, so a second save or a cancel meanwhile returns at once; each way out
    // below must clear it.
    setSaving(true);
    if (realRemoval) {
        bool deleted = false;
        try {
            deleted = co_await removal(removed);
        } catch (...) {
            clearSavingMark();
            throw;
        }
        if (!deleted) {
            clearSavingMark();
            co_return;
        }
    }
    try {
        notifiers.orders.setOrder(listKey, kept);
        if (!draft.draftRenames.isEmpty() || !draft.draftAvatarCodes.isEmpty() || (!removed.isEmpty() && !realRemoval)) {
            notifiers.overrides.applyBatch(draft.draftAvatarCodes, draft.draftRenames,
                                           realRemoval ? std::nullopt : std::optional<QStringList>(removed));
        }
        // This follows applyBatch so that a draft rename of an item just deleted does not stay
        // behind.
        if (realRemoval)
            for (const QString& id : removed) notifiers.overrides.clearOverrides(id);
        // Another list may have entered edit mode during the wait, and its draft must not be
        // dropped.
        if (notifiers.editMode.state().isActiveFor(listKey)) notifiers.editMode.cancel();
    } catch (...) {
        clearSavingMark();
        throw;
    }
    clearSavingMark();
}

void ListEditController::cancel(const std::function<bool()>& confirmDiscard) {
    if (saving_ || !isEditing()) return;
    // A clean draft is dropped without asking. A missing `confirmDiscard` counts as no, so a dirty
    // draft then stays.
    if (notifiers_.editMode.state().isDirty && !(confirmDiscard && confirmDiscard())) return;
    notifiers_.editMode.cancel();
}

void ListEditController::setSaving(bool saving) {
    if (saving_ == saving) return;
    saving_ = saving;
    Q_EMIT changed();
}

}  // namespace sk
