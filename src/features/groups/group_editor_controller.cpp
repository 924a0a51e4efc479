/*
 * Holds the edited copy of a group, applies edits to it and saves it through the group service. An
 * edit copies state_, changes the copy and hands it to setState, which replaces the state and
 * emits changed only if something differs. A stored group enters through showStored, which fills
 * the inputs from the first group read and leaves them alone after that. save checks the name and
 * code, then the items, marks the state as loading while store runs, and navigates only on
 * success.
 */
#include "features/groups/group_editor_controller.h"

#include "core/logging/log.h"
#include "domain/schema/short_code.h"
#include "features/groups/group_texts.h"
#include "state/notifications/app_notification_service.h"

#include <QSet>
#include <QTimer>

namespace sk {
namespace {

const QString kGroupsHome = QStringLiteral("/groups");

bool isBlankText(const QString& text) { return text.trimmed().isEmpty(); }

// Ends the item's editing: its trimmed text becomes its value, or a blank text goes back to it.
void commit(EditableGroupItem& item) {
    const QString trimmed = item.text.trimmed();
    // Only value gets the trimmed form. A text of " Art " gives the value "Art" but stays " Art "
    // itself, which is why store trims it again.
    if (trimmed.isEmpty())
        item.text = item.value;
    else
        item.value = trimmed;
    item.editing = false;
}

}  // namespace

// A name that is too long or a bad code still leaves this true; save then runs its checks and
// reports the reason.
bool GroupEditorController::State::canSave() const { return !loading && !isBlankText(name); }

GroupEditorController::GroupEditorController(GroupEditorCollaborators collaborators,
                                             std::optional<QString> groupId, QObject* parent)
    : QObject(parent), collaborators_(std::move(collaborators)), groupId_(std::move(groupId)) {
    // In edit mode the list stays empty until showStored brings the group. A new group starts at
    // once with "Item 1" as its placeholder.
    if (groupId_) {
        state_.phase = Phase::loading;
    } else {
        appendDefaultItem(state_);
    }
}

QString GroupEditorController::routePath() const {
    return groupId_ ? kGroupsHome + QLatin1Char('/') + *groupId_ + QStringLiteral("/edit")
                    : kGroupsHome + "/new";
}

QString GroupEditorController::cancelRoute() const {
    return groupId_ ? kGroupsHome + QLatin1Char('/') + *groupId_ : kGroupsHome;
}

// The limit applies to the trimmed name in UTF-16 units, as QString counts them: outer blanks cost
// nothing, and a character outside the basic plane, such as most emoji, counts as two.
std::optional<GroupError> GroupEditorController::nameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return GroupError::nameEmpty;
    if (trimmed.size() > GroupService::kMaxNameLength) return GroupError::nameTooLong;
    return std::nullopt;
}

// A group may go without a code, so empty text passes. Other text is judged in upper case: "ab" is
// checked as "AB".
std::optional<GroupError> GroupEditorController::codeProblem(const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    const auto problem = shortCodeProblem(code.toUpper());
    if (!problem) return std::nullopt;
    return *problem == ShortCodeProblem::tooLong ? GroupError::codeTooLong : GroupError::codeInvalid;
}

void GroupEditorController::showStored(const AsyncValue<std::optional<Group>>& stored) {
    // A new group has no stored one to show, and Phase::left is final: no later read may bring the
    // form back.
    if (!groupId_ || state_.phase == Phase::left) return;
    State next = state_;
    if (stored.isLoading()) {
        // Once the inputs are filled, a reload or a failed read changes nothing, so edits in
        // progress stay. Before that each read sets the phase anew, and a group that arrives after
        // loadFailed or notFound still opens the form.
        if (!next.loaded) next.phase = Phase::loading;
    } else if (stored.hasError()) {
        if (!next.loaded) next.phase = Phase::loadFailed;
    } else if (!stored.data()) {
        if (!next.loaded) {
            next.phase = Phase::notFound;
        } else if (!redirecting_) {
            // The group went away while it was being edited.
            redirecting_ = true;
            next.phase = Phase::left;
            // Navigation waits for the event loop, so that setState below and its listeners finish
            // first. With this as the context, the call is dropped if the controller is destroyed
            // before then.
            QTimer::singleShot(0, this, [this] { collaborators_.navigate(kGroupsHome); });
        }
    } else if (!next.loaded) {
        const Group& group = *stored.data();
        next.name = group.name;
        next.code = group.code.value_or(QString());
        next.description = group.description.value_or(QString());
        next.color = group.color;
        next.isActive = group.isActive;
        next.isPinned = group.isPinned;
        replaceItems(next, group.itemValues());
        next.loaded = true;
        next.phase = Phase::editing;
    }
    setState(std::move(next));
}

void GroupEditorController::setName(const QString& name) {
    State next = state_;
    next.name = name;
    // The name is checked again only while an error stands, so nobody is corrected halfway through
    // a first entry. save raises the error; typing then changes or clears it.
    if (next.nameError) next.nameError = nameProblem(name);
    setState(std::move(next));
}

void GroupEditorController::setCode(const QString& typed) {
    State next = state_;
    next.code = typedShortCode(typed);
    if (next.codeError) next.codeError = codeProblem(next.code);
    setState(std::move(next));
}

void GroupEditorController::setDescription(const QString& description) {
    State next = state_;
    next.description = description;
    setState(std::move(next));
}

void GroupEditorController::setColor(std::optional<std::int64_t> color) {
    State next = state_;
    next.color = color;
    setState(std::move(next));
}

void GroupEditorController::setActive(bool active) {
    if (state_.loading) return;
    State next = state_;
    next.isActive = active;
    setState(std::move(next));
}

void GroupEditorController::setPinned(bool pinned) {
    if (state_.loading) return;
    State next = state_;
    next.isPinned = pinned;
    setState(std::move(next));
}

QString GroupEditorController::nextDefaultLabel() {
    return QStringLiteral("Item %1").arg(nextDefaultLabelNumber_++);
}

// Blank text falls back to a default label, so no item starts with a blank value. Item numbers
// only go up, and replaceItems does not reset them, so a removed row's id is not given to another
// row.
EditableGroupItem GroupEditorController::itemFrom(const QString& text) {
    EditableGroupItem item;
    item.value = text.trimmed();
    if (item.value.isEmpty()) item.value = nextDefaultLabel();
    item.text = item.value;
    item.id = QStringLiteral("item-%1").arg(nextItemNumber_++);
    return item;
}

void GroupEditorController::appendDefaultItem(State& state) {
    EditableGroupItem item = itemFrom(nextDefaultLabel());
    // Only the first item of a list the editor starts stands in for the items still to come.
    item.placeholder = state.items.empty();
    state.items.push_back(std::move(item));
}

// The label counter is set past the end of the list: after three values the next added item is
// "Item 4". With no values it returns to 1, and the list starts over with "Item 1" as placeholder.
void GroupEditorController::replaceItems(State& state, const QStringList& values) {
    state.items.clear();
    nextDefaultLabelNumber_ = values.size() + 1;
    for (const QString& value : values) state.items.push_back(itemFrom(value));
    if (state.items.empty()) appendDefaultItem(state);
}

void GroupEditorController::addItem() {
    if (state_.loading) return;
    State next = state_;
    // Never a placeholder, even in a list emptied by hand, so pasted items go after it instead of
    // replacing it.
    EditableGroupItem item = itemFrom(nextDefaultLabel());
    next.items.push_back(std::move(item));
    next.itemError.reset();
    setState(std::move(next));
}

// The last item may be removed too; no default item takes its place.
void GroupEditorController::removeItem(std::size_t index) {
    if (state_.loading || index >= state_.items.size()) return;
    State next = state_;
    next.items.erase(next.items.begin() + static_cast<std::ptrdiff_t>(index));
    next.itemError.reset();
    setState(std::move(next));
}

void GroupEditorController::moveItem(std::size_t from, std::size_t to) {
    if (state_.loading || from >= state_.items.size()) return;
    // Taking the item out moves those behind it up by one, so a later target drops by one. In A,
    // B, C a move from 0 to 2 makes the target 1 and gives B, A, C. A target past the end is then
    // cut to the last index.
    if (from < to) --to;
    to = std::min(to, state_.items.size() - 1);
    State next = state_;
    EditableGroupItem moved = next.items[from];
    next.items.erase(next.items.begin() + static_cast<std::ptrdiff_t>(from));
    next.items.insert(next.items.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    next.itemError.reset();
    setState(std::move(next));
}

void GroupEditorController::startEditing(std::size_t index) {
    if (state_.loading || index >= state_.items.size()) return;
    State next = state_;
    next.items[index].editing = true;
    next.itemError.reset();
    setState(std::move(next));
}

void GroupEditorController::setItemText(std::size_t index, const QString& text) {
    // Equal text returns before the placeholder mark is cleared, so a field that merely repeats
    // its text does not count as an edit.
    if (state_.loading || index >= state_.items.size() || state_.items[index].text == text) return;
    State next = state_;
    next.items[index].text = text;
    next.items[index].placeholder = false;
    next.itemError.reset();
    setState(std::move(next));
}

void GroupEditorController::finishEditing(std::size_t index) {
    // A row that is not being edited is left alone, so a repeated call does not clear the item
    // error.
    if (state_.loading || index >= state_.items.size() || !state_.items[index].editing) return;
    State next = state_;
    commit(next.items[index]);
    next.itemError.reset();
    setState(std::move(next));
}

void GroupEditorController::appendItems(const QStringList& texts) {
    if (state_.loading) return;
    QSet<QString> known;
    // Holds the listed values and, further down, the texts already taken, all in lower case. With
    // "Math" listed, the texts " math ", "Art" and "art" add only "Art", in the spelling that came
    // first.
    for (const EditableGroupItem& item : state_.items) known.insert(item.value.trimmed().toLower());
    QStringList taken;
    for (const QString& text : texts) {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || known.contains(trimmed.toLower())) continue;
        known.insert(trimmed.toLower());
        taken.append(trimmed);
    }
    if (taken.isEmpty()) return;
    State next = state_;
    // A placeholder with other items beside it stays. The return above keeps it as well when the
    // texts were all blanks or repeats.
    if (next.items.size() == 1 && next.items.front().placeholder) next.items.clear();
    for (const QString& text : taken) next.items.push_back(itemFrom(text));
    next.itemError.reset();
    setState(std::move(next));
}

void GroupEditorController::cancel() {
    if (state_.loading) return;
    collaborators_.navigate(cancelRoute());
}

std::optional<QString> GroupEditorController::itemProblem(const State& state) {
    // The count comes first, so an overlong list is refused without normalizing its texts. Only
    // the verdict of normalizeItems is used; store builds the list it sends by itself.
    if (static_cast<qsizetype>(state.items.size()) > GroupService::kMaxItemCount)
        return GroupTexts::groupError(GroupError::tooManyItems);
    QStringList texts;
    for (const EditableGroupItem& item : state.items) texts.append(item.text);
    const auto normalized = collaborators_.groups.normalizeItems(texts);
    if (normalized.isFailure()) return GroupTexts::groupError(normalized.error());
    return std::nullopt;
}

void GroupEditorController::save() {
    if (state_.loading) return;
    State checked = state_;
    checked.nameError = nameProblem(checked.name);
    checked.codeError = codeProblem(checked.code);
    // Name and code are checked together so that both errors can show at once. The items wait
    // until both pass, and rows being edited stay open until then.
    if (checked.nameError || checked.codeError) {
        setState(std::move(checked));
        return;
    }
    // Open rows are committed before the check, so a field that was emptied but not finished goes
    // back to its last value instead of being refused.
    for (EditableGroupItem& item : checked.items) commit(item);
    checked.itemError = itemProblem(checked);
    if (checked.itemError) {
        setState(std::move(checked));
        return;
    }
    checked.loading = true;
    // Copied rather than moved, because store reads checked next. With loading set before the
    // service is called, a second save started meanwhile returns at its first line.
    setState(checked);

    const Result<Group, GroupError> saved = store(checked);

    // Starts from state_, not from checked, so anything else that changed while the service ran is
    // kept.
    State done = state_;
    done.loading = false;
    setState(std::move(done));
    AppNotificationService notices(collaborators_.notifications);
    // After a failure the inputs stay as they were and loading is off, so the user can correct
    // them and save again.
    if (saved.isFailure()) {
        const QString message = GroupTexts::groupError(saved.error());
        log(QStringLiteral("Save group failed: ") + toText(saved.error()), kLogComponent, LogLevel::warning);
        notices.showError(message);
        return;
    }
    const QString id = saved.value().id;
    // Called before navigating, so that the group's page does not open on old reads. The callback
    // may be left unset.
    if (collaborators_.saved) collaborators_.saved(id);
    notices.showSuccess(groupId_ ? GroupTexts::tr("Group updated successfully")
                                 : GroupTexts::tr("Group created successfully"));
    collaborators_.navigate(kGroupsHome + QLatin1Char('/') + id);
}

Result<Group, GroupError> GroupEditorController::store(const State& checked) {
    QStringList items;
    for (const EditableGroupItem& item : checked.items) {
        const QString trimmed = item.text.trimmed();
        if (!trimmed.isEmpty()) items.append(trimmed);
    }
    const QString code = checked.code.trimmed().toUpper();
    const QString description = isBlankText(checked.description) ? QString() : checked.description;
    if (!groupId_) {
        CreateGroupInput input;
        input.name = checked.name;
        if (!code.isEmpty()) input.code = code;
        input.color = checked.color;
        if (!description.isEmpty()) input.description = description;
        input.isActive = checked.isActive;
        input.isPinned = checked.isPinned;
        input.items = items;
        return collaborators_.groups.createGroup(input);
    }
    UpdateGroupInput input;
    input.groupId = *groupId_;
    input.name = checked.name;
    if (!code.isEmpty()) input.code = code;
    // Each clear flag is set exactly when its value is absent, so an emptied code, colour or
    // description is named as removed and not merely left out of the update.
    input.clearCode = code.isEmpty();
    input.color = checked.color;
    input.clearColor = !checked.color;
    if (!description.isEmpty()) input.description = description;
    input.clearDescription = description.isEmpty();
    input.isActive = checked.isActive;
    input.isPinned = checked.isPinned;
    input.items = items;
    return collaborators_.groups.updateGroup(input);
}

void GroupEditorController::setState(State next) {
    // Stopping on an equal state ends the loop between field and controller: changed makes the
    // screen write a field, the field reports its text, and the setter arrives here with nothing
    // new.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
