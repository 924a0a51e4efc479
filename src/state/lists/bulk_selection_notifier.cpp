/*
 * Every edit builds a complete next state and passes it to setState, which compares it with the
 * current one, so listeners hear `changed` only on a real difference. toggle and syncAvailable
 * edit a copy of the ids and go through select; start bypasses select, which is how a scope can be
 * active with nothing selected.
 */
#include "state/lists/bulk_selection_notifier.h"

namespace sk {

void BulkSelectionNotifier::start(const QString& scope, const QStringList& ids) {
    setState({scope, QSet<QString>(ids.begin(), ids.end())});
}

void BulkSelectionNotifier::toggle(const QString& scope, const QString& id) {
    if (!state_.isActiveFor(scope)) return start(scope, {id});
    QSet<QString> ids = state_.selectedIds;
    // remove tells whether the id was there: {a, b} toggled with b becomes {a}, toggled with c
    // becomes {a, b, c}.
    if (!ids.remove(id)) ids.insert(id);
    select(scope, std::move(ids));
}

void BulkSelectionNotifier::clear(const QString& scope) {
    if (state_.isActiveFor(scope)) setState({});
}

void BulkSelectionNotifier::syncAvailable(const QString& scope, const QStringList& availableIds) {
    if (!state_.isActiveFor(scope)) return;
    QSet<QString> ids = state_.selectedIds;
    ids.intersect(QSet<QString>(availableIds.begin(), availableIds.end()));
    select(scope, std::move(ids));
}

void BulkSelectionNotifier::select(const QString& scope, QSet<QString> ids) {
    setState(ids.isEmpty() ? BulkSelectionState{} : BulkSelectionState{scope, std::move(ids)});
}

void BulkSelectionNotifier::setState(BulkSelectionState next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
