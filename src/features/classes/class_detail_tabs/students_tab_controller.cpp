/*
 * Keeps the tab's state in one State value: a method copies it, changes the copy and hands it to
 * setState, which emits changed() when something differs. The student rows come in apart from
 * that, from the sources through followStudents, and live_ is written nowhere else, so a store
 * made here shows up only once the sources report it. An edit session runs from enterEditMode,
 * which creates the panel, to leaveEditMode, which gives it up; saveCurrentEditSession stores the
 * panel first and the order second. The coroutines watch the controller through a QPointer, since
 * it may be destroyed while they wait.
 */
#include "features/classes/class_detail_tabs/students_tab_controller.h"

#include "application/classes/student_service.h"
#include "domain/entities/student_default_color.h"
#include "features/classes/class_detail_tabs/student_order_rules.h"
#include "features/classes/class_texts.h"
#include "state/classes/class_detail_sources.h"
#include "state/notifications/app_notification_service.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QPointer>

namespace sk {
namespace {

// An invalid QColor stands for "no colour chosen" and becomes an empty optional. A valid one is
// widened from unsigned 32 bits, so it stays positive: opaque red, 0xFFFF0000, gives 4294901760.
std::optional<std::int64_t> argbOf(const QColor& color) {
    return color.isValid() ? std::optional<std::int64_t>(color.rgba()) : std::nullopt;
}

}  // namespace

StudentsTabController::StudentsTabController(StudentsTabCollaborators collaborators, QObject* parent)
    : QObject(parent), collaborators_(collaborators) {
    connect(&collaborators_.sources, &ClassDetailSources::studentsChanged, this, &StudentsTabController::followStudents);
    // The signal tells only of later changes, so a list that is already there has to be fetched
    // once by hand.
    followStudents();
}

StudentsTabController::~StudentsTabController() = default;

const QString& StudentsTabController::classId() const { return collaborators_.sources.classId(); }

// data() is itself optional here, so "not loaded yet" and "loaded, but no such class" both come
// back as none. A caller that must tell them apart has to ask the sources.
std::optional<ClassGroup> StudentsTabController::loadedClass() const {
    const auto loaded = collaborators_.sources.classGroup();
    return loaded.hasData() ? loaded.data() : std::nullopt;
}

const AsyncValue<std::vector<Student>>& StudentsTabController::students() const {
    return collaborators_.sources.students();
}

void StudentsTabController::followStudents() {
    const AsyncValue<std::vector<Student>>& students = collaborators_.sources.students();
    // Without data live_ keeps the last list, so the rows stay while the stream reloads or has
    // failed. changed() is still emitted below, because students() now reports something else.
    if (students.hasData()) {
        live_ = students.data();
        // Students gone elsewhere leave the selection.
        QSet<QString> liveIds;
        for (const Student& student : live_) liveIds.insert(student.id);
        State next = state_;
        // The removal keeps the remaining ids in the order they were selected: with A, B, C
        // selected and B gone, A, C is left. The draft order is not pruned here.
        next.selectedIds.removeIf([&liveIds](const QString& id) { return !liveIds.contains(id); });
        // Assigned directly and not through setState: live_ is no part of State, so setState would
        // see two equal states and stay silent although the rows changed.
        state_ = std::move(next);
    }
    Q_EMIT changed();
}

// Worked out anew on each call from live_ and state_, so a row number holds only until the next
// change. Edit mode passes over the search and the sort option.
std::vector<Student> StudentsTabController::shownStudents() const {
    if (state_.editMode) return buildEditModeStudents(live_, state_.draftOrder);
    return filterAndSortStudents(live_, state_.searchText, state_.sortOption);
}

// The panel's part is the flag followPanel last copied; the order's part is compared with live_ on
// the spot, so a new live list can change the answer without any edit.
bool StudentsTabController::hasPendingEditChanges() const {
    if (!state_.editMode) return false;
    return state_.panelHasChanges || hasPendingOrderChanges(live_, state_.draftOrder, true);
}

bool StudentsTabController::isSavingEditChanges() const { return state_.saving || state_.panelSaving; }

// Photo work on single students, kept in avatarProcessing, does not count as busy.
bool StudentsTabController::isBusy() const { return state_.deleting || state_.settingActive || isSavingEditChanges(); }

void StudentsTabController::setSearchText(const QString& text) {
    State next = state_;
    next.searchText = text;
    setState(std::move(next));
}

void StudentsTabController::setSortOption(StudentSortOption option) {
    State next = state_;
    next.sortOption = option;
    setState(std::move(next));
}

void StudentsTabController::retry() { collaborators_.sources.retryStudents(); }

void StudentsTabController::enterEditMode() {
    // A second call would replace the panel and throw away its unsaved edits.
    if (state_.editMode) return;
    panel_ = std::make_unique<EditModePanelController>(collaborators_.sources, collaborators_.classes,
                                                       collaborators_.notifications);
    connect(panel_.get(), &EditModePanelController::changed, this, &StudentsTabController::followPanel);
    State next = state_;
    next.searchText.clear();
    next.sortOption = StudentSortOption::classOrder;
    next.editMode = true;
    next.selectedIds.clear();
    QStringList liveIds;
    for (const Student& student : live_) liveIds.append(student.id);
    // The draft starts as a full copy of the live order, not as none, so the session has an order
    // of its own from the start.
    next.draftOrder = liveIds;
    // Read from the panel directly, since followPanel runs only when the panel next emits
    // changed().
    next.panelHasChanges = panel_->hasUnsavedChanges();
    next.panelSaving = false;
    setState(std::move(next));
}

void StudentsTabController::followPanel() {
    // After leaveEditMode has released the panel, the object lives on until the event loop deletes
    // it and may still emit; such late signals end here.
    if (!panel_) return;
    State next = state_;
    next.panelHasChanges = panel_->hasUnsavedChanges();
    next.panelSaving = panel_->state().saving;
    setState(std::move(next));
}

// Resets the session's fields only. The search text and sort option stay as enterEditMode set
// them, so view mode comes back unfiltered and in class order.
void StudentsTabController::leaveEditMode() {
    if (!state_.editMode) return;
    State next = state_;
    next.editMode = false;
    next.saving = false;
    next.selectedIds.clear();
    next.draftOrder.reset();
    next.panelHasChanges = false;
    next.panelSaving = false;
    // The panel may be the one asking (its save ends the session); it goes once its call returned.
    if (panel_) panel_.release()->deleteLater();
    // Comes after the release, so whoever hears changed() finds edit mode off and panel() null
    // together.
    setState(std::move(next));
}

// The two stores are separate steps with no rollback: when the order is refused after the panel
// was saved, the class details stay stored and the session stays open with the draft intact. The
// saving flag turns away a second call made meanwhile.
void StudentsTabController::saveCurrentEditSession() {
    if (!state_.editMode || state_.saving) return;
    State saving = state_;
    saving.saving = true;
    setState(std::move(saving));
    // Copies state_ at the moment of failure, not the copy made at the start, because the panel's
    // signals may have updated state_ through followPanel in between.
    const auto stop = [this] {
        State next = state_;
        next.saving = false;
        setState(std::move(next));
    };

    bool panelSaved = false;
    if (panel_ && panel_->hasUnsavedChanges()) {
        if (!panel_->saveChanges()) return stop();
        panelSaved = true;
    }
    // With no draft, as after a delete or a profile edit, there is nothing to reorder and the
    // session simply ends.
    if (state_.draftOrder && hasPendingOrderChanges(live_, state_.draftOrder, true)) {
        const auto stored = collaborators_.students.reorderStudents(classId(), *state_.draftOrder);
        if (stored.isFailure()) {
            AppNotificationService(collaborators_.notifications).showError(ClassTexts::studentError(stored.error()));
            return stop();
        }
        if (!panelSaved) AppNotificationService(collaborators_.notifications).showSuccess(ClassTexts::tr("Changes saved"));
    }
    leaveEditMode();
}

void StudentsTabController::setSelected(const QString& studentId, bool selected) {
    // Asking for what already holds does nothing, which also keeps an id from being listed twice.
    if (!state_.editMode || state_.selectedIds.contains(studentId) == selected) return;
    State next = state_;
    if (selected) {
        next.selectedIds.append(studentId);
    } else {
        next.selectedIds.removeAll(studentId);
    }
    setState(std::move(next));
}

void StudentsTabController::selectAll() {
    State next = state_;
    next.selectedIds.clear();
    // Ids are taken in live order, whatever the draft order is.
    for (const Student& student : live_) next.selectedIds.append(student.id);
    setState(std::move(next));
}

void StudentsTabController::clearSelection() {
    State next = state_;
    next.selectedIds.clear();
    setState(std::move(next));
}

void StudentsTabController::moveRow(int fromRow, int toSlot) {
    if (!state_.editMode) return;
    const std::vector<Student> shown = shownStudents();
    // Checked against the rows as they are now, since the list may have shrunk since the drag
    // began. With three rows, 0 to 2 pass and 3 is ignored. toSlot goes on to draftAfterDrag as it
    // is.
    if (fromRow < 0 || fromRow >= int(shown.size())) return;
    setDraftOrder(draftAfterDrag(live_, state_.draftOrder, shown, fromRow, toSlot));
}

void StudentsTabController::setDraftOrder(QStringList order) {
    if (!state_.editMode) return;
    State next = state_;
    next.draftOrder = std::move(order);
    setState(std::move(next));
}

// Sets the draft to none instead of copying the live order, so a following save has no order to
// store.
void StudentsTabController::resetDraftOrderToLive() {
    State next = state_;
    next.draftOrder.reset();
    setState(std::move(next));
}

std::optional<std::int64_t> StudentsTabController::nextSortOrder() {
    const auto next = collaborators_.students.getNextStudentSortOrder(classId());
    if (next.isFailure()) {
        AppNotificationService(collaborators_.notifications).showError(ClassTexts::studentError(next.error()));
        return std::nullopt;
    }
    return next.value();
}

// The parameters are taken by value so that they live in the coroutine's own frame while it waits.
// sortOrder only feeds the default colour; it is not part of what is handed to the service.
QCoro::Task<> StudentsTabController::addStudent(StudentProfileDialogResult entered, std::int64_t sortOrder) {
    CreateStudentInput input;
    input.classGroupId = classId();
    input.displayName = entered.displayName;
    input.studentCode = entered.studentCode;
    input.color = argbOf(entered.color);
    input.isActive = entered.isActive;
    input.defaultColorValue =
        std::int64_t(generateStudentDefaultColorValue(classId(), entered.displayName, sortOrder));
    QPointer<StudentsTabController> self(this);
    // Taken before the wait. The host outlives the controller, so the reference holds in any case.
    AppNotificationHostController& host = collaborators_.notifications;
    std::optional<Result<Student, StudentError>> created;
    // A photo that is present but empty counts as none and takes the plain path, which finishes
    // without waiting.
    if (entered.avatarImageBytes && !entered.avatarImageBytes->isEmpty()) {
        auto task = collaborators_.students.createStudentWithAvatar(std::move(input), *entered.avatarImageBytes,
                                                                    entered.avatarImageProfile);
        created.emplace(co_await std::move(task));
    } else {
        created.emplace(collaborators_.students.createStudent(input));
    }
    // After the wait the controller may be gone. Nothing may touch a member before this check, and
    // the outcome is then not told.
    if (!self) co_return;
    if (created->isFailure()) {
        AppNotificationService(host).showError(ClassTexts::studentError(created->error()));
    } else {
        AppNotificationService(host).showSuccess(ClassTexts::tr("Student created successfully"));
    }
}

// The batch has one result for all: either an error is told, or the number of students the service
// returned, which need not be taken from the list passed in.
void StudentsTabController::addStudents(const std::vector<PendingStudent>& students) {
    if (students.empty()) return;
    std::vector<StudentInput> inputs;
    inputs.reserve(students.size());
    for (const PendingStudent& student : students) {
        StudentInput one;
        one.displayName = student.displayName;
        one.studentCode = student.studentCode;
        one.color = student.color;
        one.isActive = student.isActive;
        // The class scope of the pending student affects only the colour, falling back to this
        // class; the batch itself is stored under classId().
        one.defaultColorValue = std::int64_t(generateStudentDefaultColorValue(
            student.classScopeId.value_or(classId()), student.displayName, student.rosterPosition));
        inputs.push_back(std::move(one));
    }
    const auto stored = collaborators_.students.createStudentsBatch(classId(), inputs);
    AppNotificationService notices(collaborators_.notifications);
    if (stored.isFailure()) {
        notices.showError(ClassTexts::studentError(stored.error()));
        return;
    }
    notices.showSuccess(ClassTexts::studentsImported(std::int64_t(stored.value().size())));
}

QCoro::Task<> StudentsTabController::updateProfile(Student before, StudentProfileDialogResult entered) {
    UpdateStudentInput input;
    input.studentId = before.id;
    input.displayName = entered.displayName;
    input.studentCode = entered.studentCode;
    // The clear flags tell "removed" from "never had one". A code "A1" before and none now sets
    // the flag; none before and none now leaves it off. The colour below follows the same rule.
    input.clearStudentCode = !entered.studentCode && before.studentCode;
    input.color = argbOf(entered.color);
    input.clearColor = !entered.color.isValid() && before.color;
    input.isActive = entered.isActive;
    input.isPinned = entered.isPinned;
    input.clearAvatarImage = entered.clearAvatarImage;
    auto stored = storeUpdate(std::move(input), std::move(entered.avatarImageBytes), entered.avatarImageProfile,
                              Edited::profile);
    co_await std::move(stored);
}

QCoro::Task<> StudentsTabController::updateAvatar(Student before, StudentAvatarEditResult edited) {
    if (!edited.hasChanges) co_return;
    auto stored = storeUpdate(studentAvatarUpdate(before, edited), std::move(edited.avatarImageBytes),
                              edited.avatarImageProfile, Edited::avatar);
    co_await std::move(stored);
}

// Shared by both kinds of edit. The row is marked as processing before the store and unmarked
// after it on success and failure alike, so the mark must be cleared before the failure return.
QCoro::Task<> StudentsTabController::storeUpdate(UpdateStudentInput input, std::optional<QByteArray> photo,
                                                 AttachmentImageProfile profile, Edited edited) {
    // Copied first, because input is moved away on the photo path and the id is still needed
    // afterwards.
    const QString id = input.studentId;
    const bool withPhoto = photo && !photo->isEmpty();
    // Removing a photo counts as photo work too, even though it takes the path without a wait.
    const bool work = withPhoto || input.clearAvatarImage;
    QPointer<StudentsTabController> self(this);
    AppNotificationHostController& host = collaborators_.notifications;
    if (work) setAvatarProcessing(id, true);
    std::optional<Result<Student, StudentError>> updated;
    if (withPhoto) {
        auto task = collaborators_.students.updateStudentWithAvatar(std::move(input), *photo, profile);
        updated.emplace(co_await std::move(task));
    } else {
        updated.emplace(collaborators_.students.updateStudent(input));
    }
    if (!self) co_return;
    if (work) setAvatarProcessing(id, false);
    if (updated->isFailure()) {
        AppNotificationService(host).showError(ClassTexts::studentError(updated->error()));
        co_return;
    }
    // state_ is read after the wait, so what counts is whether a session is open now, not when the
    // edit began.
    if (edited == Edited::profile && state_.editMode) resetDraftOrderToLive();
    if (edited == Edited::avatar) collaborators_.sources.refreshStudent(id);
    AppNotificationService(host).showSuccess(ClassTexts::tr("Student updated successfully"));
}

void StudentsTabController::copyStudentsAsText() {
    QStringList names;
    for (const Student& student : live_) {
        const QString name = student.displayName.trimmed();
        if (!name.isEmpty()) names.append(name);
    }
    AppNotificationService notices(collaborators_.notifications);
    // Tests the collected names, not live_, so a class whose names are all blank also gets the
    // warning and the clipboard keeps what it had.
    if (names.isEmpty()) {
        notices.showWarning(ClassTexts::tr("No students yet"));
        return;
    }
    collaborators_.desktop.setClipboardText(names.join(QLatin1Char('\n')));
    notices.showSuccess(ClassTexts::tr("Students copied as text."));
}

void StudentsTabController::deleteSelected() {
    if (!state_.editMode || state_.deleting || state_.selectedIds.isEmpty()) return;
    // A copy, because followStudents may prune state_.selectedIds while the loop is still running
    // over the ids.
    const QStringList ids = state_.selectedIds;
    State deleting = state_;
    deleting.deleting = true;
    setState(std::move(deleting));
    QStringList failed;
    std::optional<StudentError> firstError;
    // One failure does not stop the rest. With A, B, C selected and B refused, A and C are
    // deleted, B stays selected and B's error is told.
    for (const QString& id : ids) {
        const auto deleted = collaborators_.students.deleteStudent(id);
        if (deleted.isFailure()) {
            failed.append(id);
            if (!firstError) firstError = deleted.error();
        }
    }
    // Taken from state_ again, so that changes made during the loop are kept; only the fields set
    // below are overwritten.
    State next = state_;
    next.deleting = false;
    next.selectedIds = failed;
    next.draftOrder.reset();
    setState(std::move(next));
    AppNotificationService notices(collaborators_.notifications);
    if (firstError) {
        notices.showError(ClassTexts::studentError(*firstError));
    } else {
        notices.showSuccess(ClassTexts::tr("Students deleted"));
    }
}

void StudentsTabController::setSelectedActive(bool active) {
    if (!state_.editMode || isBusy() || state_.selectedIds.isEmpty()) return;
    State setting = state_;
    setting.settingActive = true;
    setState(std::move(setting));
    const auto stored = collaborators_.students.setMultipleStudentsActive(state_.selectedIds, active);
    // Copied after the store, so a list change that arrived during it is not undone. On failure
    // only the flag is lowered; the selection and the draft stay for another try.
    State next = state_;
    next.settingActive = false;
    AppNotificationService notices(collaborators_.notifications);
    if (stored.isFailure()) {
        setState(std::move(next));
        notices.showError(ClassTexts::unexpectedError());
        return;
    }
    // The students' status groups may have changed, so a dragged or sorted order no longer holds.
    next.selectedIds.clear();
    next.draftOrder.reset();
    setState(std::move(next));
    notices.showSuccess(ClassTexts::studentsSetActive(std::int64_t(stored.value().size()), active));
}

void StudentsTabController::setAvatarProcessing(const QString& studentId, bool processing) {
    State next = state_;
    if (processing) {
        next.avatarProcessing.insert(studentId);
    } else {
        next.avatarProcessing.remove(studentId);
    }
    setState(std::move(next));
}

// The one place besides followStudents that writes state_. State is compared field by field, so a
// new field takes part by itself. The new value is in place before changed() goes out, so
// listeners read the current state.
void StudentsTabController::setState(State next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
