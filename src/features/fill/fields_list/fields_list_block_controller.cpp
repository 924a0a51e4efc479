/*
 * Holds the state of one block and passes every edit through it. A method checks the rules of the
 * mode, works on a copy of the state and gives it to setState, which announces real differences
 * only. Answers and notes go through emitPayload and row edits through updateConfig; both call the
 * host last, because the host may answer with setInputs before the callback returns. The set of
 * seen ids and the focus request sit beside the state, so a change in them alone emits nothing.
 */
#include "features/fill/fields_list/fields_list_block_controller.h"

#include "core/time/clock.h"

#include <algorithm>

namespace sk {

// Config and payload are compared through the maps they turn into, so this walks the whole list on
// every setState.
bool FieldsListBlockController::State::operator==(const State& other) const {
    return config.toMap() == other.config.toMap() && payload.toMap() == other.payload.toMap() &&
           openRows == other.openRows && editedLabel == other.editedLabel;
}

FieldsListBlockController::FieldsListBlockController(FieldsListBlockInputs inputs, FieldsListBlockCallbacks callbacks,
                                                     const Clock& clock, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), callbacks_(std::move(callbacks)), clock_(clock) {
    // Filled in directly, not through setState: building emits no changed(), so a view reads
    // state() itself at the start.
    state_.config = fieldsListConfigOf(inputs_.field.options);
    state_.payload = shownFieldsListPayload(state_.config, inputs_.value);
    for (const FieldsListItem& item : state_.config.items) seenIds_.insert(item.id);
}

void FieldsListBlockController::setInputs(FieldsListBlockInputs inputs) {
    // Compared before the move below; afterwards the old options are gone.
    const bool sameOptions = inputs.field.options == inputs_.field.options;
    inputs_ = std::move(inputs);
    State next = state_;
    next.config = fieldsListConfigOf(inputs_.field.options);
    for (const FieldsListItem& item : next.config.items) seenIds_.insert(item.id);
    // rules() reads inputs_.mode, so the new mode already decides here.
    if (!rules().keepsValueInBlock())
        next.payload = shownFieldsListPayload(next.config, inputs_.value);
    else if (!sameOptions)
        next.payload = synchronizeFieldsListValuePayload(next.config, next.payload);
    const auto hasRow = [&next](const QString& id) {
        return std::any_of(next.config.items.cbegin(), next.config.items.cend(),
                           [&id](const FieldsListItem& item) { return item.id == id; });
    };
    // An edit of a row that the new options no longer hold is dropped, or editedLabel would name
    // no row.
    if (!next.editedLabel.isEmpty() && !hasRow(next.editedLabel)) next.editedLabel.clear();
    setState(std::move(next));
}

Json FieldsListBlockController::valueOf(const QString& itemId) const {
    const Json& values = state_.payload.valuesByItemId;
    const auto found = values.find(itemId.toStdString());
    return found == values.end() ? Json() : *found;
}

QString FieldsListBlockController::noteOf(const QString& itemId) const {
    const QString* note = state_.payload.notesByItemId.find(itemId);
    return note ? *note : QString();
}

void FieldsListBlockController::writeValue(const QString& itemId, const Json& value) {
    if (!rules().cellsEditable()) return;
    emitPayload(withFieldsListItemValue(state_.payload, itemId, value, clock_.now()));
}

// The whole batch takes one clock reading and causes one onChanged at most; an empty result from
// the helper means nothing is sent.
void FieldsListBlockController::writeValues(const QList<std::pair<QString, Json>>& values) {
    if (!rules().cellsEditable()) return;
    if (auto next = withFieldsListItemValues(state_.payload, values, clock_.now())) emitPayload(std::move(*next));
}

void FieldsListBlockController::writeBulk(const QStringList& itemIds, const Json& value) {
    QList<std::pair<QString, Json>> values;
    for (const QString& id : itemIds) values.append({id, value});
    writeValues(values);
}

void FieldsListBlockController::writeNote(const QString& itemId, const QString& text) {
    if (!rules().notesEditable()) return;
    emitPayload(withFieldsListItemNote(state_.payload, itemId, text));
}

void FieldsListBlockController::toggleRow(const QString& itemId) {
    if (!state_.config.allowRowNote) return;
    State next = state_;
    // remove() returns false for a closed row, which is then inserted; for an open row it returns
    // true and the row stays out.
    if (!next.openRows.remove(itemId)) next.openRows.insert(itemId);
    setState(std::move(next));
}

void FieldsListBlockController::addRow(const QString& label) {
    if (!rules().editsRows()) return;
    // Ids of removed rows stay in the set. With rows a and b, removing b and adding a row gives an
    // id that is neither.
    QSet<QString> taken = seenIds_;
    const QString id = freshFieldsListItemId(label, clock_.now(), taken);
    seenIds_.insert(id);
    // Set before updateConfig, whose signal and callback may already lead a view to take the
    // request.
    focusRequest_ = id;
    updateConfig(withFieldsListRowAdded(state_.config, label, id));
}

void FieldsListBlockController::startRelabel(const QString& itemId) {
    if (!rules().editsRows()) return;
    State next = state_;
    next.editedLabel = itemId;
    setState(std::move(next));
}

void FieldsListBlockController::confirmRelabel(const QString& text) {
    if (state_.editedLabel.isEmpty()) return;
    // Copied first, since cancelRelabel clears editedLabel. The focus is asked for again below
    // because a listener to that change may have taken the first request.
    const QString itemId = state_.editedLabel;
    cancelRelabel();
    focusRequest_ = itemId;
    const FieldsListFieldConfig next = withFieldsListRowRelabelled(state_.config, itemId, text);
    // A label confirmed unchanged closes the editor without troubling the host.
    if (next.toMap() != state_.config.toMap()) updateConfig(next);
}

void FieldsListBlockController::cancelRelabel() {
    if (!state_.editedLabel.isEmpty()) focusRequest_ = state_.editedLabel;
    State next = state_;
    next.editedLabel.clear();
    setState(std::move(next));
}

void FieldsListBlockController::removeRow(const QString& itemId) {
    if (!rules().editsRows() || !fieldsListRowRemovable(state_.config)) return;
    // The keyboard stays on the row that takes the removed one's place.
    const auto at = std::find_if(state_.config.items.cbegin(), state_.config.items.cend(),
                                 [&itemId](const FieldsListItem& item) { return item.id == itemId; }) -
                    state_.config.items.cbegin();
    if (at < state_.config.items.size()) {
        // With rows A, B, C, removing B (at 1) picks index 2, C; removing C (at 2) has nothing
        // after it and picks index 1, B.
        const qsizetype neighbour = at + 1 < state_.config.items.size() ? at + 1 : at - 1;
        focusRequest_ = state_.config.items.at(neighbour).id;
    }
    // The row's open and edited marks go before the host hears of the removal, so a block rebuilt
    // in the callback finds none left.
    State next = state_;
    next.openRows.remove(itemId);
    if (next.editedLabel == itemId) next.editedLabel.clear();
    setState(std::move(next));
    updateConfig(withoutFieldsListRow(state_.config, itemId));
}

void FieldsListBlockController::updateConfig(const FieldsListFieldConfig& next) {
    // The host may hand the new options straight back (setInputs) while this runs.
    const Json options = next.toMap();
    // With the working value kept here, rows and answers change together in one state before the
    // host is told.
    if (rules().keepsValueInBlock()) {
        State local = state_;
        local.config = next;
        local.payload = synchronizeFieldsListValuePayload(next, local.payload);
        setState(std::move(local));
    }
    if (callbacks_.onOptionsChanged) callbacks_.onOptionsChanged(options);
}

void FieldsListBlockController::emitPayload(FieldsListValuePayload next) {
    State local = state_;
    local.payload = std::move(next);
    // Made before the state is moved away, and still valid if the host replaces the state during
    // the callback.
    const Json map = local.payload.toMap();
    // Shown at once; outside the builder the host's value replaces it when it comes back.
    setState(std::move(local));
    if (rules().emitsValues() && callbacks_.onChanged) callbacks_.onChanged(map);
}

void FieldsListBlockController::setState(State next) {
    // Stops the echo: a host handing back what the block already shows causes no second changed().
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
