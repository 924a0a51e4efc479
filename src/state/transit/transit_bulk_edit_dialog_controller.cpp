/*
 * Runs the state of a column's bulk edit dialog: pick one value for all rows, or paste a list,
 * extract it and confirm the preview. Each action copies the state, changes the copy and hands it
 * to setState, which alone stores it and emits changed(). The column's canonical values are fixed
 * at construction; they give the row count and the text every import starts from.
 */
#include "state/transit/transit_bulk_edit_dialog_controller.h"

#include "domain/common/unicode_text.h"
#include "domain/entities/transit/transit_bulk_edit_input.h"
#include "domain/entities/transit/transit_paste_grid.h"
#include "domain/entities/transit/transit_star_choices.h"

#include <algorithm>

namespace sk {

std::optional<QString> initialTransitBulkChoiceId(const Json& settings, const QStringList& canonicalValues) {
    // The emptiness test must come first: all_of is true for an empty list, and constFirst() needs
    // an element. {"A", "A"} counts as equal, {"A", "B"} does not.
    const bool allEqual = !canonicalValues.isEmpty() &&
                          std::all_of(canonicalValues.cbegin(), canonicalValues.cend(),
                                      [&](const QString& value) { return value == canonicalValues.constFirst(); });
    // A shared value that matches no option falls through to the blank option below.
    if (allEqual)
        if (std::optional<QString> id = resolveTransitStarChoiceIdForStoredValue(settings, canonicalValues.constFirst()))
            return id;
    return resolveTransitStarChoiceIdForStoredValue(settings, QString());
}

TransitBulkEditDialogController::TransitBulkEditDialogController(Json settings, const QStringList& currentValues,
                                                                 QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {
    // One entry is appended per row, blanks included, because rowCount() is taken from this list.
    for (const QString& value : currentValues) canonical_.append(canonicalizeTransitStoredChoiceValue(settings_, value));
    state_.pasteText = canonical_.join(QLatin1Char('\n'));
    state_.previewValues = canonical_;
    state_.chosenChoiceId = initialTransitBulkChoiceId(settings_, canonical_);
}

void TransitBulkEditDialogController::setState(State next) {
    // An action that changes nothing stays silent, for example choosing the option already chosen.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

void TransitBulkEditDialogController::choose(const std::optional<QString>& choiceId) {
    State next = state_;
    next.chosenChoiceId = choiceId;
    setState(std::move(next));
}

void TransitBulkEditDialogController::beginImport() {
    State next = state_;
    next.mode = Mode::import;
    next.step = Step::input;
    next.pasteText = canonical_.join(QLatin1Char('\n'));
    next.previewValues = canonical_;
    next.message.reset();
    // Needed because clear() or a fruitless extract() may have left confirming disallowed in an
    // earlier import.
    next.confirmAllowed = true;
    setState(std::move(next));
}

void TransitBulkEditDialogController::goBack() {
    State next = state_;
    // The pasted text and preview values are kept, so the teacher can correct the text after
    // looking at the preview.
    if (next.mode == Mode::import && next.step == Step::preview) next.step = Step::input;
    else next.mode = Mode::edit;
    setState(std::move(next));
}

void TransitBulkEditDialogController::paste(const std::optional<QString>& clipboardText) {
    if (!clipboardText || isBlank(*clipboardText)) return;
    State next = state_;
    // size() counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as two.
    if (clipboardText->size() > kTransitPasteTextLimit) {
        next.message = Message{MessageKind::clipboardTooLarge, 0, rowCount()};
        setState(std::move(next));
        return;
    }
    next.pasteText = *clipboardText;
    next.message.reset();
    setState(std::move(next));
}

void TransitBulkEditDialogController::clear() {
    State next = state_;
    next.pasteText.clear();
    next.previewValues.clear();
    next.message.reset();
    // With the preview emptied, this keeps previewResult() from handing out an empty list as an
    // answer.
    next.confirmAllowed = false;
    setState(std::move(next));
}

// The preview values are not touched here; they follow the new text only at the next extract().
void TransitBulkEditDialogController::editText(const QString& text) {
    State next = state_;
    next.pasteText = text;
    next.message.reset();
    setState(std::move(next));
}

void TransitBulkEditDialogController::extract() {
    const QStringList parsed = parseTransitBulkEditInput(state_.pasteText);
    const qsizetype students = rowCount();
    State next = state_;
    next.previewValues = fitBulkEditValues(parsed, students);
    // A wrong number of values does not forbid confirming; only finding none does. With 3 values
    // for 5 rows the message carries 3 and 5, and the preview still opens.
    next.confirmAllowed = !parsed.isEmpty();
    // The empty case is tested first, as it would otherwise be reported as fewer values.
    if (parsed.isEmpty()) next.message = Message{MessageKind::noValues, 0, students};
    else if (parsed.size() < students) next.message = Message{MessageKind::fewerValues, parsed.size(), students};
    else if (parsed.size() > students) next.message = Message{MessageKind::moreValues, parsed.size(), students};
    else next.message.reset();
    if (!parsed.isEmpty()) next.step = Step::preview;
    setState(std::move(next));
}

QStringList TransitBulkEditDialogController::chosenValues() const {
    const QString value = resolveTransitStoredValueFromStarChoiceId(settings_, state_.chosenChoiceId);
    // One copy per row, so a column without rows gives an empty list.
    return QStringList(rowCount(), value);
}

std::optional<QStringList> TransitBulkEditDialogController::previewResult() const {
    if (!state_.confirmAllowed) return std::nullopt;
    return state_.previewValues;
}

}  // namespace sk
