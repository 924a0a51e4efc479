/*
 * Keeps the inputs of a new table form in one State value and decides how typing, stream
 * deliveries and a returning route change it. After construction, a change is made on a copy of
 * state_ and handed to setState, which emits changed() only when the copy differs. Two members
 * outside State, suggestionApplied_ and lastReturnedClassId_, make the name suggestion and a
 * returned class id take effect once. Creation sets the creating flag, calls the table service,
 * clears the flag, and then navigates or reports the failure.
 */
#include "features/transit/create_table_form_controller.h"

#include "domain/common/unicode_text.h"
#include "domain/schema/short_code.h"
#include "features/transit/transit_texts.h"
#include "state/notifications/app_notification_service.h"
#include "state/panels/route_encoding.h"
#include "state/transit/transit_table_name_suggestion.h"

#include <algorithm>

namespace sk {
namespace {

// Must equal the default name in State: setTableNames replaces the name only while it still reads
// like this.
const QString kSuggestedFrom = QStringLiteral("Form 1");
const QString kFormsRoute = QStringLiteral("/forms");

bool notBlank(const QString& text) { return !trimUnicode(text).isEmpty(); }

}  // namespace

bool CreateTableFormController::State::canConfirm() const {
    return type == TableType::studentGrowth && classId && language && notBlank(name) && notBlank(subject) && !creating;
}

CreateTableFormController::CreateTableFormController(CreateTableFormCollaborators collaborators,
                                                     std::optional<QString> classId,
                                                     std::optional<std::int64_t> initialColor, QObject* parent)
    : QObject(parent), collaborators_(std::move(collaborators)) {
    // An empty id is stored as no class, because a present but empty optional would pass the class
    // test in canConfirm.
    if (classId && !classId->isEmpty()) state_.classId = std::move(classId);
    state_.color = initialColor;
}

// The return route is encoded so that its own "?" and "=" stay inside the returnTo value instead
// of being read as part of the outer query.
QString CreateTableFormController::detourRoute() {
    return QStringLiteral("/classes/new?returnTo=") +
           encodeUriComponent(QStringLiteral("/forms/table/new?tableFormResume=1"));
}

// Stopping on an equal state ends the round trip in which a listener writes the state into a field
// and the field calls its setter again with the same value.
void CreateTableFormController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

void CreateTableFormController::setName(const QString& name) {
    State next = state_;
    next.name = name;
    setState(std::move(next));
}

void CreateTableFormController::setCode(const QString& typed) {
    State next = state_;
    next.code = typedShortCode(typed);
    setState(std::move(next));
}

void CreateTableFormController::setDescription(const QString& description) {
    State next = state_;
    next.description = description;
    setState(std::move(next));
}

void CreateTableFormController::setSubject(const QString& subject) {
    State next = state_;
    next.subject = subject;
    setState(std::move(next));
}

void CreateTableFormController::setColor(std::optional<std::int64_t> color) {
    State next = state_;
    next.color = color;
    setState(std::move(next));
}

void CreateTableFormController::toggleDetails() {
    State next = state_;
    next.detailsExpanded = !next.detailsExpanded;
    setState(std::move(next));
}

void CreateTableFormController::chooseType(TableType type) {
    State next = state_;
    next.type = type;
    setState(std::move(next));
}

void CreateTableFormController::chooseLanguage(TransitTableLanguage language) {
    State next = state_;
    next.language = language;
    setState(std::move(next));
}

// The special value only opens the detour and leaves the state untouched. A real choice also
// forgets the pending returned class, so from then on the selection has to be in the delivered
// list to survive.
void CreateTableFormController::chooseClass(const QString& value) {
    if (state_.creating) return;
    if (value == kCreateNewClassValue) {
        collaborators_.push(detourRoute());
        return;
    }
    State next = state_;
    next.classId = value;
    next.pendingReturnedClassId.reset();
    setState(std::move(next));
}

// A class that has just come back from the detour may not be in the delivered list yet, so it is
// exempt from the check.
void CreateTableFormController::dropUnlistedClass(State& state) const {
    if (!state.classId || state.classId == state.pendingReturnedClassId) return;
    const bool listed = std::any_of(state.classes.cbegin(), state.classes.cend(),
                                    [&](const ClassGroup& group) { return group.id == *state.classId; });
    if (!listed) state.classId.reset();
}

void CreateTableFormController::setClasses(const std::optional<std::vector<ClassGroup>>& classes) {
    State next = state_;
    next.classes.clear();
    // With no delivery the list is emptied but the selection stays, so loading or a failed stream
    // does not lose the chosen class. An empty delivery, by contrast, does drop an unlisted
    // selection.
    if (classes) {
        std::vector<const ClassGroup*> live;
        for (const ClassGroup& group : *classes)
            if (!group.archived && !group.deletedAt) live.push_back(&group);
        // Plain character-code order, as the class list shows them.
        std::stable_sort(live.begin(), live.end(), [](const ClassGroup* a, const ClassGroup* b) { return a->name < b->name; });
        for (const ClassGroup* group : live) next.classes.push_back(*group);
        dropUnlistedClass(next);
    }
    setState(std::move(next));
}

// The flag is set only when a suggestion is applied. If the name is "Test" when names arrive,
// nothing is used up, and a later delivery can still replace "Form 1".
void CreateTableFormController::setTableNames(const QStringList& names) {
    if (suggestionApplied_ || trimUnicode(state_.name) != kSuggestedFrom) return;
    suggestionApplied_ = true;
    setName(suggestNextTransitTableTemplateName(names));
}

void CreateTableFormController::takeReturnedClass(const std::optional<QString>& newClassId) {
    const QString id = trimUnicode(newClassId.value_or(QString()));
    // The same id again is ignored, so a repeated route value cannot override a class chosen
    // since.
    if (id.isEmpty() || id == lastReturnedClassId_) return;
    lastReturnedClassId_ = id;
    State next = state_;
    next.pendingReturnedClassId = id;
    next.type = TableType::studentGrowth;
    next.classId = id;
    setState(std::move(next));
}

void CreateTableFormController::create() {
    if (!state_.canConfirm()) return;
    State creating = state_;
    creating.creating = true;
    setState(creating);

    CreateTransitTableInput input;
    input.classGroupId = *state_.classId;
    input.codeColorValue = state_.color;
    input.description = trimUnicode(state_.description);
    input.subjectName = trimUnicode(state_.subject);
    input.tableCode = trimUnicode(state_.code);
    input.language = *state_.language;
    input.templateName = trimUnicode(state_.name);
    const auto created = collaborators_.tables.createTable(input);

    // Starts from the current state_ rather than the copy made before the call, so changes made in
    // the meantime are kept.
    State done = state_;
    done.creating = false;
    setState(std::move(done));
    if (created.isFailure()) {
        AppNotificationService(collaborators_.notifications).showError(TransitTexts::failedToCreateTable());
        return;
    }
    collaborators_.go(QStringLiteral("/forms/table/") + encodeUriComponent(created.value().id));
}

void CreateTableFormController::cancel() {
    if (state_.creating) return;
    collaborators_.goBack(kFormsRoute);
}

}  // namespace sk
