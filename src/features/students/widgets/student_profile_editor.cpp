/*
 * Keeps the values of one open profile form and turns them into the result on submit. The setters,
 * the pick and a failed submit copy `state_`, change the copy and pass it to `setState`, which
 * stores it and emits `changed` once, so a listener never sees half of a change. The result is
 * built from that state alone, apart from the pinned flag, which also depends on the arguments.
 */
#include "features/students/widgets/student_profile_editor.h"

#include "application/classes/student_service.h"
#include "ui/colour/color_palettes.h"

#include <QPointer>

namespace sk {

StudentProfileEditor::StudentProfileEditor(StudentProfileDialogArgs args, StudentPhotoSeams seams, QObject* parent)
    : QObject(parent), args_(std::move(args)), seams_(std::move(seams)) {
    state_.name = args_.initialDisplayName.value_or(QString());
    state_.code = args_.initialStudentCode.value_or(QString());
    state_.color = findMatchingColor(args_.initialColor);
    state_.isActive = args_.initialIsActive;
    state_.isPinned = args_.initialIsPinned;
    // An empty hash counts as no stored photo, the same as a missing one.
    state_.photo.initialHasImage = args_.initialAvatarImageSha256 && !args_.initialAvatarImageSha256->isEmpty();
}

void StudentProfileEditor::setName(const QString& name) {
    State next = state_;
    next.name = name;
    next.error.reset();
    setState(std::move(next));
}

void StudentProfileEditor::setCode(const QString& code) {
    if (!state_.codeEditable()) return;
    State next = state_;
    next.code = code;
    next.error.reset();
    setState(std::move(next));
}

void StudentProfileEditor::setColor(const QColor& color) {
    State next = state_;
    next.color = color;
    setState(std::move(next));
}

void StudentProfileEditor::setActive(bool active) {
    State next = state_;
    next.isActive = active;
    // Both flags change in one step: switching off a pinned student gives inactive and unpinned
    // with a single `changed`.
    if (!active) next.isPinned = false;
    setState(std::move(next));
}

void StudentProfileEditor::setPinned(bool pinned) {
    State next = state_;
    next.isPinned = pinned;
    if (pinned) next.isActive = true;
    setState(std::move(next));
}

void StudentProfileEditor::removeImage() {
    State next = state_;
    next.photo.remove();
    next.error.reset();
    setState(std::move(next));
}

QCoro::Task<> StudentProfileEditor::pick(QWidget* parent, ImageSourceKind kind) {
    if (state_.picking) co_return;
    State picking = state_;
    picking.picking = true;
    picking.error.reset();
    setState(std::move(picking));
    const QPointer<StudentProfileEditor> self(this);
    auto picked = pickStudentPhoto(parent, seams_, kind);
    const StudentPhotoPick outcome = co_await std::move(picked);
    // The editor may be destroyed while the pick is awaited, so no member may be touched before
    // this check.
    if (!self) co_return;
    // Copied afresh after the wait: the name or a switch may have changed meanwhile, and a copy
    // from before the pick would undo that.
    State next = state_;
    next.picking = false;
    next.photo.take(outcome);
    if (outcome.outcome == StudentPhotoPick::Outcome::failed) next.error = Error::pickFailed;
    setState(std::move(next));
}

std::optional<StudentProfileDialogResult> StudentProfileEditor::submit() {
    const QString name = state_.name.trimmed();
    // The length is taken after trimming and in UTF-16 units, so an emoji outside the basic plane
    // counts as two.
    if (name.isEmpty() || name.size() > StudentService::kMaxNameLength) {
        State failed = state_;
        failed.error = name.isEmpty() ? Error::nameRequired : Error::nameTooLong;
        setState(std::move(failed));
        return std::nullopt;
    }
    const QString code = state_.code.trimmed();
    StudentProfileDialogResult result;
    result.displayName = name;
    result.studentCode = code.isEmpty() ? std::nullopt : std::optional<QString>(code);
    result.color = state_.color;
    result.isActive = state_.isActive;
    result.isPinned = args_.showPinnedToggle && state_.isPinned;
    result.avatarImageBytes = state_.photo.pickedBytes;
    result.avatarImageProfile = state_.photo.pickedProfile;
    result.clearAvatarImage = state_.photo.removeImage;
    return result;
}

void StudentProfileEditor::setState(State next) {
    // An equal state is silent, so a listener that writes the shown values back ends here instead
    // of recursing.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
