/*
 * Keeps an editable copy of one class and writes it back on request. Each setter copies the whole
 * State, changes one field and passes it to setState, which alone replaces state_ and emits
 * changed. load fills the fields from the sources; measuredValues turns them into the form that is
 * compared, checked and stored.
 */
#include "features/classes/class_detail_tabs/edit_mode_panel_controller.h"

#include "application/classes/class_group_service.h"
#include "features/classes/class_create_controller.h"
#include "features/classes/class_texts.h"
#include "state/classes/class_detail_sources.h"
#include "state/notifications/app_notification_service.h"

namespace sk {
namespace {

// Normalises before comparing, so typing "Ana " over "Ana" is no unsaved change. The starting
// values and the current ones must both come through here, or equal input could count as
// different.
EditModePanelController::Values measuredValues(const EditModePanelController::State& state) {
    return {state.name.trimmed(), state.code.trimmed().toUpper(), state.color, state.isActive, state.isPinned};
}

}  // namespace

bool EditModePanelController::State::hasUnsavedChanges() const { return measuredValues(*this) != initial; }

EditModePanelController::EditModePanelController(ClassDetailSources& sources, ClassGroupService& classes,
                                                 AppNotificationHostController& notifications, QObject* parent)
    : QObject(parent), sources_(sources), classes_(classes), notifications_(notifications) {
    if (!sources_.classGroup().isLoading()) {
        load();
        return;
    }
    connect(&sources_, &ClassDetailSources::classChanged, this, [this] {
        // load clears `loading`, so a later classChanged can't overwrite what is being typed.
        if (state_.loading && !sources_.classGroup().isLoading()) load();
    });
}

void EditModePanelController::load() {
    State next = state_;
    const auto group = sources_.classGroup();
    if (group.hasData() && group.data()) {
        const ClassGroup& loaded = *group.data();
        next.name = loaded.name;
        next.code = ClassCreateController::filteredCode(loaded.code.value_or(QString()));
        next.color = loaded.color;
        next.isActive = loaded.isActive;
        next.isPinned = loaded.isPinned;
        // Taken from the filtered fields, not straight from the stored class, so a code that
        // filteredCode alters doesn't look like an edit.
        next.initial = measuredValues(next);
    }
    // Cleared without data too; untouched fields then equal the default `initial`, so nothing
    // counts as unsaved.
    next.loading = false;
    setState(std::move(next));
}

void EditModePanelController::setName(const QString& name) {
    State next = state_;
    next.name = name;
    setState(std::move(next));
}

void EditModePanelController::setCode(const QString& typed) {
    State next = state_;
    next.code = ClassCreateController::filteredCode(typed);
    setState(std::move(next));
}

void EditModePanelController::setColor(std::optional<std::int64_t> color) {
    State next = state_;
    next.color = color;
    setState(std::move(next));
}

void EditModePanelController::setActive(bool active) {
    State next = state_;
    next.isActive = active;
    setState(std::move(next));
}

void EditModePanelController::setPinned(bool pinned) {
    State next = state_;
    next.isPinned = pinned;
    setState(std::move(next));
}

bool EditModePanelController::saveChanges() {
    AppNotificationService notices(notifications_);
    const Values wanted = measuredValues(state_);
    // The name goes first: when both are wrong, only the name error is shown.
    const auto refused = wanted.name.isEmpty() ? std::optional(ClassGroupError::nameEmpty)
                                               : ClassCreateController::codeProblem(wanted.code);
    if (refused) {
        notices.showError(ClassTexts::classError(*refused));
        return false;
    }
    State saving = state_;
    saving.saving = true;
    setState(saving);

    UpdateClassGroupInput input;
    input.classId = sources_.classId();
    input.name = wanted.name;
    if (!wanted.code.isEmpty()) input.code = wanted.code;
    input.clearCode = wanted.code.isEmpty();
    input.color = wanted.color;
    // Set only when the session started with a colour and now has none; going from none to none
    // asks for no removal.
    input.clearColor = !wanted.color && state_.initial.color;
    input.isActive = wanted.isActive;
    input.isPinned = wanted.isPinned;
    const auto stored = classes_.updateClassGroup(input);

    // Read afresh, not reused from `saving`: slots on changed may have edited fields meanwhile.
    // Such edits are kept and, differing from `wanted`, still count as unsaved.
    State next = state_;
    next.saving = false;
    if (stored.isFailure()) {
        setState(std::move(next));
        notices.showError(ClassTexts::classError(stored.error()));
        return false;
    }
    next.initial = wanted;
    setState(std::move(next));
    sources_.refreshClass();
    notices.showSuccess(ClassTexts::tr("Changes saved"));
    return true;
}

void EditModePanelController::setState(State next) {
    // An equal state emits nothing, so a view that writes a field back from changed doesn't loop.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
