/*
 * Keeps the state of the student detail page and carries out its edits. Each change is made on a
 * copy of the state and handed to setState, which signals listeners. Stored changes are not
 * written into the state directly: after a successful update the source is asked to refresh, and
 * the new student comes back through follow(). Outcomes are reported as notifications.
 */
#include "features/students/student_detail_controller.h"

#include "features/classes/class_texts.h"
#include "state/notifications/app_notification_service.h"
#include "state/students/student_detail_sources.h"

#include <QPointer>
#include <QTimer>

namespace sk {

UpdateStudentInput studentNotesUpdate(const Student& student, const QString& typed) {
    UpdateStudentInput input;
    input.studentId = student.id;
    input.displayName = student.displayName;
    const QString notes = typed.trimmed();
    if (notes.isEmpty()) {
        // Clearing is asked for only if there is something to clear. Blank text over blank notes
        // sends neither `notes` nor `clearNotes`.
        input.clearNotes = student.notes && !student.notes->isEmpty();
    } else {
        input.notes = notes;
    }
    return input;
}

// The source may already hold a student, so follow() is called once by hand after connecting
// instead of waiting for the first change.
StudentDetailController::StudentDetailController(StudentDetailCollaborators collaborators, QString classId, QObject* parent)
    : QObject(parent), collaborators_(std::move(collaborators)), classId_(std::move(classId)) {
    connect(&collaborators_.sources, &StudentDetailSources::studentChanged, this, &StudentDetailController::follow);
    follow();
}

StudentDetailController::~StudentDetailController() = default;

QString StudentDetailController::routePath() const {
    return QStringLiteral("/classes/%1/students/%2").arg(classId_, collaborators_.sources.studentId());
}

void StudentDetailController::follow() {
    const auto loaded = collaborators_.sources.student();
    State next = state_;
    // Data can arrive and still hold no student, so both tests are needed before reading it.
    if (loaded.hasData() && loaded.data()) {
        const Student& student = *loaded.data();
        hadStudent_ = true;
        const bool another = !state_.student || state_.student->id != student.id;
        next.student = student;
        next.look = Look::content;
        // A refresh of the same student during editing updates the stored student but keeps what
        // was typed. A different student, or no editing, refills the edit fields.
        if (another || !state_.editing) resetEdits(next);
    } else if (hadStudent_ && loaded.hasData()) {
        next.look = Look::leaving;
        if (!redirectScheduled_) {
            redirectScheduled_ = true;
            // Navigation waits for the event loop, so it does not run inside the source's signal.
            // The flag keeps repeated signals from queuing it again, and `this` as context cancels
            // it if the controller is destroyed first.
            QTimer::singleShot(0, this, [this] {
                if (collaborators_.navigate) collaborators_.navigate(QStringLiteral("/classes/") + classId_);
            });
        }
    } else if (loaded.isLoading()) {
        // A student read again keeps showing until the new answer comes.
        if (!hadStudent_ || state_.look != Look::content) next.look = Look::loading;
    } else {
        next.look = loaded.hasError() ? Look::error : Look::notFound;
    }
    setState(std::move(next));
}

void StudentDetailController::resetEdits(State& next) const {
    if (!next.student) return;
    next.name = next.student->displayName;
    next.editActive = next.student->isActive;
    next.editPinned = next.student->isPinned;
}

bool StudentDetailController::hasPendingEditChanges() const {
    if (!state_.editing || !state_.student) return false;
    // The typed name is compared trimmed, so added spaces around an unchanged name are no change.
    return state_.name.trimmed() != state_.student->displayName || state_.editActive != state_.student->isActive ||
           state_.editPinned != state_.student->isPinned;
}

bool StudentDetailController::canSave() const {
    // Counted after trimming and in UTF-16 units, so a name of spaces has length 0 and cannot be
    // saved.
    const qsizetype length = state_.name.trimmed().size();
    return state_.editing && !state_.saving && hasPendingEditChanges() && length >= 1 && length <= kStudentNameMaxLength;
}

Student StudentDetailController::editedStudent() const {
    if (!state_.student) return {};
    Student shown = *state_.student;
    const QString name = state_.name.trimmed();
    // While the name field is blank, the stored name stands in for it.
    if (!name.isEmpty()) shown.displayName = name;
    shown.isActive = state_.editActive;
    shown.isPinned = state_.editPinned;
    return shown;
}

void StudentDetailController::retry() { collaborators_.sources.refreshStudent(); }

void StudentDetailController::enterEditMode() {
    if (state_.look != Look::content) return;
    State next = state_;
    next.editing = true;
    next.saving = false;
    resetEdits(next);
    setState(std::move(next));
}

void StudentDetailController::exitEditMode() {
    State next = state_;
    next.editing = false;
    next.saving = false;
    resetEdits(next);
    setState(std::move(next));
}

void StudentDetailController::setName(const QString& name) {
    State next = state_;
    next.name = name.left(kStudentNameMaxLength);
    setState(std::move(next));
}

void StudentDetailController::setEditActive(bool active) {
    if (state_.saving) return;
    State next = state_;
    next.editActive = active;
    // An inactive student cannot stay pinned, and setEditPinned keeps the same rule from the other
    // side. From active and pinned, switching active off clears both; pinning then sets both
    // again.
    if (!active) next.editPinned = false;
    setState(std::move(next));
}

void StudentDetailController::setEditPinned(bool pinned) {
    if (state_.saving) return;
    State next = state_;
    next.editPinned = pinned;
    if (pinned) next.editActive = true;
    setState(std::move(next));
}

void StudentDetailController::save() {
    if (!canSave()) return;
    State saving = state_;
    saving.saving = true;
    // Published before the store is called, so listeners see the saving state and canSave()
    // refuses a second save started from them.
    setState(std::move(saving));
    UpdateStudentInput input;
    input.studentId = state_.student->id;
    input.displayName = state_.name.trimmed();
    input.isActive = state_.editActive;
    input.isPinned = state_.editPinned;
    const auto stored = collaborators_.students.updateStudent(input);
    AppNotificationService notices(collaborators_.notifications);
    if (stored.isFailure()) {
        // Editing stays on and the fields are untouched, so the user can correct the input and
        // save again.
        State failed = state_;
        failed.saving = false;
        setState(std::move(failed));
        notices.showError(ClassTexts::studentError(stored.error()));
        return;
    }
    collaborators_.sources.refreshStudent();
    // The edit fields are refilled from the student in the state. If the refreshed one arrives
    // later, follow() fills them again, since editing is off by then.
    exitEditMode();
    notices.showSuccess(ClassTexts::tr("Student updated successfully"));
}

// The result tells the caller whether the notes were stored. Edits in progress survive, because
// follow() keeps them while editing.
bool StudentDetailController::saveNotes(const QString& typed) {
    if (!state_.student) return false;
    const auto stored = collaborators_.students.updateStudent(studentNotesUpdate(*state_.student, typed));
    AppNotificationService notices(collaborators_.notifications);
    if (stored.isFailure()) {
        notices.showError(ClassTexts::unexpectedError());
        return false;
    }
    collaborators_.sources.refreshStudent();
    notices.showSuccess(ClassTexts::tr("Notes updated"));
    return true;
}

// `edited` is taken by value so that it lives in the coroutine across the wait. A call is ignored
// when there is no student, no change, or a photo still in progress.
QCoro::Task<> StudentDetailController::updateAvatar(StudentAvatarEditResult edited) {
    if (!state_.student || state_.avatarProcessing || !edited.hasChanges) co_return;
    const Student before = *state_.student;
    const bool photoWork = changesStudentPhoto(edited);
    if (photoWork) {
        State processing = state_;
        processing.avatarProcessing = true;
        setState(std::move(processing));
    }
    // The controller can be destroyed while the photo is being stored. This pointer then turns
    // null, and the coroutine must end before it touches a member.
    QPointer<StudentDetailController> self(this);
    AppNotificationHostController& host = collaborators_.notifications;
    std::optional<Result<Student, StudentError>> updated;
    if (edited.avatarImageBytes && !edited.avatarImageBytes->isEmpty()) {
        auto task = collaborators_.students.updateStudentWithAvatar(studentAvatarUpdate(before, edited),
                                                                    *edited.avatarImageBytes, edited.avatarImageProfile);
        // Only this branch waits; without new image bytes the update completes at once.
        updated.emplace(co_await std::move(task));
    } else {
        updated.emplace(collaborators_.students.updateStudent(studentAvatarUpdate(before, edited)));
    }
    if (!self) co_return;
    if (photoWork) {
        // Copied afresh after the wait, because follow() or an edit may have changed the state
        // meanwhile; putting back an earlier copy would undo that.
        State done = state_;
        done.avatarProcessing = false;
        setState(std::move(done));
    }
    AppNotificationService notices(host);
    if (updated->isFailure()) {
        notices.showError(ClassTexts::studentError(updated->error()));
        co_return;
    }
    collaborators_.sources.refreshStudent();
    notices.showSuccess(ClassTexts::tr("Student updated successfully"));
}

void StudentDetailController::setState(State next) {
    // An equal state sends no signal, which spares listeners needless updates. The new state is in
    // place before the signal, so they read it and not the old one.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
