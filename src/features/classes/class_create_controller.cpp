/*
 * Holds the whole form as one State value: each field or list edit copies it, changes the copy and
 * hands it to setState, which swaps it in and emits changed only for a real difference. create
 * checks first, then turns loading on, stores the class, then its students, and ends by setting
 * the hand-back notifiers and navigating. Every refusal after the field checks goes through fail,
 * which turns loading off again if it was on and shows the message.
 */
#include "features/classes/class_create_controller.h"

#include "application/classes/class_group_service.h"
#include "application/classes/student_service.h"
#include "application/import/student_import.h"
#include "core/logging/log.h"
#include "domain/schema/short_code.h"
#include "domain/entities/student_default_color.h"
#include "features/classes/class_texts.h"
#include "state/notifications/app_notification_service.h"

#include <QRegularExpression>

namespace sk {
namespace {

std::optional<QString> nonBlank(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

}  // namespace

// A name that is too long still enables the button; create then refuses it with its reason.
bool ClassCreateController::State::canCreate() const { return !loading && !name.trimmed().isEmpty(); }

ClassCreateController::ClassCreateController(ClassCreateCollaborators collaborators, QString scopeId,
                                             ClassCreateReturn from, QObject* parent)
    : QObject(parent), collaborators_(std::move(collaborators)), scopeId_(std::move(scopeId)), from_(std::move(from)) {}

// Length is counted on the trimmed name, the same form that create stores, so blanks around it
// cost nothing.
std::optional<ClassGroupError> ClassCreateController::nameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return ClassGroupError::nameEmpty;
    if (trimmed.size() > ClassGroupService::kMaxNameLength) return ClassGroupError::nameTooLong;
    return std::nullopt;
}

// An empty code is accepted, as a class needs none. Length comes first, so "AB!C" is too long
// rather than invalid, while "a1" passes because it is matched upper-cased.
std::optional<ClassGroupError> ClassCreateController::codeProblem(const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    if (code.size() > 3) return ClassGroupError::codeTooLong;
    static const QRegularExpression allowed(QStringLiteral("^[A-Z0-9-]+$"));
    if (!allowed.match(code.toUpper()).hasMatch()) return ClassGroupError::codeInvalid;
    return std::nullopt;
}

QString ClassCreateController::filteredCode(const QString& typed) { return typedShortCode(typed); }

void ClassCreateController::setName(const QString& name) {
    State next = state_;
    next.name = name;
    // Checked again only while an error is showing: a first name is not faulted half typed, and a
    // corrected one loses its error at once.
    if (next.nameError) next.nameError = nameProblem(name);
    setState(std::move(next));
}

void ClassCreateController::setCode(const QString& typed) {
    State next = state_;
    next.code = filteredCode(typed);
    if (next.codeError) next.codeError = codeProblem(next.code);
    setState(std::move(next));
}

void ClassCreateController::setNotes(const QString& notes) {
    State next = state_;
    next.notes = notes;
    setState(std::move(next));
}

void ClassCreateController::setColor(std::optional<std::int64_t> color) {
    State next = state_;
    next.color = color;
    setState(std::move(next));
}

void ClassCreateController::setActive(bool active) {
    State next = state_;
    next.isActive = active;
    setState(std::move(next));
}

void ClassCreateController::setPinned(bool pinned) {
    State next = state_;
    next.isPinned = pinned;
    setState(std::move(next));
}

void ClassCreateController::addStudents(const std::vector<PendingStudent>& students) {
    // The pending list is frozen while loading, so what is on screen stays what create is storing.
    if (state_.loading || students.empty()) return;
    State next = state_;
    next.pending.insert(next.pending.end(), students.begin(), students.end());
    reseed(next);
    setState(std::move(next));
}

void ClassCreateController::replaceStudent(std::size_t index, const PendingStudent& student) {
    // A row number that has gone stale is ignored rather than used past the end.
    if (state_.loading || index >= state_.pending.size()) return;
    State next = state_;
    next.pending[index] = student;
    reseed(next);
    setState(std::move(next));
}

void ClassCreateController::removeStudent(std::size_t index) {
    if (state_.loading || index >= state_.pending.size()) return;
    State next = state_;
    next.pending.erase(next.pending.begin() + static_cast<std::ptrdiff_t>(index));
    reseed(next);
    setState(std::move(next));
}

void ClassCreateController::cancel() {
    if (state_.loading) return;
    collaborators_.navigate(classCreateCancelRoute(from_, collaborators_.routes));
}

void ClassCreateController::create() {
    if (state_.loading) return;
    State checked = state_;
    checked.nameError = nameProblem(checked.name);
    checked.codeError = codeProblem(checked.code);
    const bool valid = !checked.nameError && !checked.codeError;
    if (!valid) {
        setState(std::move(checked));
        return;
    }
    for (const PendingStudent& student : checked.pending) {
        const qsizetype length = StudentImportUtils::trimName(student.displayName).size();
        // A name of blanks counts 0 and is refused like one over the limit. The log line carries
        // the length, not the name.
        if (length == 0 || length > StudentService::kMaxNameLength) {
            // The state goes in first, so a field error left from an earlier try is cleared;
            // loading is still off here and fail has nothing to reset.
            setState(std::move(checked));
            fail(length == 0 ? ClassTexts::studentError(StudentError::nameEmpty) : ClassTexts::studentNameTooLong(),
                 QStringLiteral("Create class refused: a student name of %1 characters").arg(length));
            return;
        }
    }
    checked.loading = true;
    log(QStringLiteral("setLoading: false -> true"), kLogComponent);
    // A copy goes in, since checked is still read below.
    setState(checked);

    CreateClassGroupInput input;
    input.id = scopeId_;
    input.name = checked.name.trimmed();
    if (const QString code = checked.code.trimmed().toUpper(); !code.isEmpty()) input.code = code;
    input.notes = nonBlank(checked.notes);
    input.color = checked.color;
    input.isActive = checked.isActive;
    input.isPinned = checked.isPinned;
    const auto created = collaborators_.classes.createClassGroup(input);
    if (created.isFailure()) {
        const QString message = ClassTexts::classError(created.error());
        fail(message, QStringLiteral("Create class failed: ") + message);
        return;
    }
    const ClassGroup& group = created.value();

    // The students as they were when Create was pressed; the rows cannot change while loading.
    std::vector<StudentInput> inputs;
    inputs.reserve(checked.pending.size());
    for (const PendingStudent& student : checked.pending) {
        StudentInput one;
        one.displayName = student.displayName;
        one.studentCode = student.studentCode;
        one.color = student.color;
        one.isActive = student.isActive;
        one.defaultColorValue = static_cast<std::int64_t>(
            generateStudentDefaultColorValue(scopeId_, student.displayName, student.rosterPosition));
        inputs.push_back(std::move(one));
    }
    if (!inputs.empty()) {
        const auto stored = collaborators_.students.createStudentsBatch(group.id, inputs);
        if (stored.isFailure()) {
            // The user is told why the students failed; a failure to undo is only logged.
            const auto undone = collaborators_.classes.deleteClassGroup(group.id);
            if (undone.isFailure())
                log(QStringLiteral("Create class: the class could not be removed after its students failed: ") +
                        toText(undone.error()),
                    kLogComponent, LogLevel::warning);
            const QString message = ClassTexts::studentError(stored.error());
            fail(message, QStringLiteral("Create class failed: ") + message);
            return;
        }
    }

    // Loading stays on after a success, so a second press while the screen is being left cannot
    // store anything again.
    const ClassHandBack handBack = classCreateHandBack(from_, group.id, collaborators_.routes);
    // The notifiers are set before navigating, so the page that opens can already read them.
    if (handBack.selection) collaborators_.classSelectorSelection.set(handBack.selection);
    if (handBack.announcesCreatedClass) {
        collaborators_.createdClass.set(group.id);
        log(QStringLiteral("Navigating to ") + handBack.route, kLogComponent);
    }
    collaborators_.navigate(handBack.route);
}

void ClassCreateController::setState(State next) {
    // Without this test a listener that writes the state back into its fields could set off
    // changed again and again.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

// Runs after each change to the list. Removing the first of three moves the others from positions
// 1 and 2 to 0 and 1, and with them the default colours drawn from these seeds.
void ClassCreateController::reseed(State& state) const {
    for (std::size_t i = 0; i < state.pending.size(); ++i) {
        state.pending[i].classScopeId = scopeId_;
        state.pending[i].rosterPosition = static_cast<std::int64_t>(i);
    }
}

void ClassCreateController::fail(const QString& message, const QString& logLine) {
    // Loading goes off before the message is shown, so the form can be used for another try.
    if (state_.loading) {
        log(QStringLiteral("setLoading: true -> false"), kLogComponent);
        State next = state_;
        next.loading = false;
        setState(std::move(next));
    }
    log(logLine, kLogComponent, LogLevel::warning);
    AppNotificationService(collaborators_.notifications).showError(message);
}

}  // namespace sk
