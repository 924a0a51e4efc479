/*
 * Holds the photo, code and colour chosen for one student while a dialog is open, and turns them
 * into a result. Each change is made on a copy of the state and goes through setState, which emits
 * `changed` when something differs. pick runs the photo pick as tracked work and merges its
 * outcome into the state as it stands at the end. save compares the state with the code and colour
 * the constructor took from the student, and studentAvatarUpdate makes the service input from that
 * result.
 */
#include "features/students/widgets/student_avatar_editor.h"

#include "state/attachments/attachment_processing_tracker.h"
#include "ui/colour/color_palettes.h"
#include "ui/colour/color_values.h"
#include "ui/notifications/media_processing_warning.h"

#include <QPointer>

namespace sk {

UpdateStudentInput studentAvatarUpdate(const Student& student, const StudentAvatarEditResult& edited) {
    UpdateStudentInput input;
    input.studentId = student.id;
    input.displayName = student.displayName;
    input.isActive = student.isActive;
    input.isPinned = student.isPinned;
    input.studentCode = edited.studentCode;
    input.clearStudentCode = edited.clearStudentCode;
    // rgba() is an unsigned 0xAARRGGBB value, so 64 bits keep it positive: opaque red is
    // 0xFFFF0000, stored as 4294901760. An invalid colour is sent as none, and `clearColor` tells
    // whether that means removing the stored one.
    input.color = edited.color.isValid() ? std::optional<std::int64_t>(edited.color.rgba()) : std::nullopt;
    input.clearColor = edited.clearColor;
    input.clearAvatarImage = edited.clearAvatarImage;
    return input;
}

// Empty picked bytes do not count as a new photo.
bool changesStudentPhoto(const StudentAvatarEditResult& edited) {
    return (edited.avatarImageBytes && !edited.avatarImageBytes->isEmpty()) || edited.clearAvatarImage;
}

StudentAvatarEditor::StudentAvatarEditor(Student student, StudentPhotoSeams seams,
                                         AttachmentProcessingTracker& tracker, AppNotificationService& notifications,
                                         QObject* parent)
    : QObject(parent),
      student_(std::move(student)),
      seams_(std::move(seams)),
      tracker_(tracker),
      notifications_(notifications) {
    // A stored code of blanks counts as no code, so leaving the field empty is then neither a
    // change nor a clearing.
    const QString code = student_.studentCode.value_or(QString()).trimmed();
    if (!code.isEmpty()) initialCode_ = code;
    // The state starts from this same value, so an untouched colour compares equal in save.
    initialColor_ = findMatchingColor(colorFromArgb32(student_.color));
    state_.code = initialCode_.value_or(QString());
    state_.color = initialColor_;
    state_.photo.initialHasImage = student_.avatarImageSha256 && !student_.avatarImageSha256->isEmpty();
    // isBlocked also depends on the tracker, which setState does not see; passing its signal on
    // makes listeners ask again when work starts or ends.
    connect(&tracker_, &ProviderState::changed, this, &StudentAvatarEditor::changed);
}

QString StudentAvatarEditor::processingScope() const { return AttachmentProcessingScope::studentAvatar(student_.id); }

bool StudentAvatarEditor::isBlocked() const {
    return state_.picking || mediaProcessingBlocksAction(tracker_.state(), processingScope());
}

void StudentAvatarEditor::setCode(const QString& code) {
    if (!state_.codeEditable()) return;
    State next = state_;
    next.code = code;
    next.error.reset();
    setState(std::move(next));
}

void StudentAvatarEditor::setColor(const QColor& color) {
    State next = state_;
    next.color = color;
    setState(std::move(next));
}

void StudentAvatarEditor::removeImage() {
    if (isBlocked()) return;
    State next = state_;
    next.photo.remove();
    next.error.reset();
    setState(std::move(next));
}

QCoro::Task<> StudentAvatarEditor::pick(QWidget* parent) {
    if (state_.picking) co_return;
    State picking = state_;
    picking.picking = true;
    picking.error.reset();
    setState(std::move(picking));
    const QPointer<StudentAvatarEditor> self(this);
    const QPointer<QWidget> owner(parent);
    const StudentPhotoSeams seams = seams_;
    // The work captures copies and a guarded pointer, not `this`, because it may still run after
    // the editor is gone.
    auto tracked = tracker_.track([owner, seams] { return pickStudentPhoto(owner, seams, ImageSourceKind::gallery); },
                                  processingScope(), processingScope());
    const StudentPhotoPick outcome = co_await std::move(tracked);
    // The editor can be destroyed while the pick is suspended, so no member may be touched before
    // this check.
    if (!self) co_return;
    // Read again after the wait: the code or colour may have been edited meanwhile, and the copy
    // made before the pick would undo that.
    State next = state_;
    next.picking = false;
    next.photo.take(outcome);
    if (outcome.outcome == StudentPhotoPick::Outcome::failed) next.error = Error::pickFailed;
    setState(std::move(next));
}

std::optional<StudentAvatarEditResult> StudentAvatarEditor::save() const {
    if (isBlocked()) return std::nullopt;
    const QString code = state_.code.trimmed();
    StudentAvatarEditResult result;
    result.avatarImageBytes = state_.photo.pickedBytes;
    result.avatarImageProfile = state_.photo.pickedProfile;
    result.clearAvatarImage = state_.photo.removeImage;
    result.studentCode = code.isEmpty() ? std::nullopt : std::optional<QString>(code);
    // Had the student "A1" and the field now holds blanks, `code` is empty: without a photo this
    // is true and `studentCode` is none. With a photo it stays false, so the stored code is not
    // cleared.
    result.clearStudentCode = !state_.photo.hasImage() && initialCode_.has_value() && code.isEmpty();
    result.color = state_.color;
    result.clearColor = initialColor_.isValid() && !state_.color.isValid();
    result.hasChanges = state_.photo.pickedBytes || state_.photo.removeImage ||
                        code != initialCode_.value_or(QString()) || !colorsEqual(state_.color, initialColor_);
    return result;
}

bool StudentAvatarEditor::mayClose() {
    if (!isBlocked()) return true;
    // While only `picking` is set the close is refused without a warning.
    if (mediaProcessingBlocksAction(tracker_.state(), processingScope())) showMediaProcessingBlockedWarning(notifications_);
    return false;
}

void StudentAvatarEditor::setState(State next) {
    // Stops a repeated value from causing another round of updates in the listeners.
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

}  // namespace sk
