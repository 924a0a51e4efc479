/*
 * Edits a student's picture, code and colour in a modal dialog and hands the result back to the
 * caller of ask(). The editing state lives in editor_: the inputs call the editor, and its changed
 * signal leads back to showState(), which sets the preview, the buttons and the error from that
 * state. save() ends the dialog only when the editor returns a result, and reject() only when the
 * editor allows closing.
 */
#include "features/students/widgets/student_avatar_edit_dialog.h"

#include "features/students/widgets/student_dialog_parts.h"
#include "ui/colour/color_values.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/tags/student_avatar.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/text/app_text_field.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

// The student is moved into editor_, so the body reads it from there and not from the parameter.
StudentAvatarEditDialog::StudentAvatarEditDialog(Student student, StudentPhotoSeams seams,
                                                 AttachmentProcessingTracker& tracker,
                                                 AppNotificationService& notifications, StudentPhotos* photos,
                                                 QWidget* parent)
    : QDialog(parent), editor_(std::move(student), std::move(seams), tracker, notifications) {
    setWindowTitle(studentAvatarTitle());
    setFixedWidth(420);
    auto* column = dialogColumn(*this, 12);
    column->addWidget(dialogText(windowTitle(), DialogTextStyle::title, this));

    // Holds the part that scrolls; the title and the foot buttons are added to the outer column
    // and stay in place.
    auto* content = new QWidget;
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(0, 4, 0, 4);
    form->setSpacing(12);
    StudentAvatarLook look = StudentAvatarLook::of(editor_.student(), kStudentDialogPreviewRadius);
    // The preview leaves out the pin and has a border whatever the student's own look. showState()
    // starts from the look set here, so both choices last.
    look.isPinned = false;
    look.showBorder = true;
    preview_ = new StudentAvatar(look, content, photos);
    form->addWidget(preview_, 0, Qt::AlignHCenter);
    QLabel* name = dialogText(editor_.student().displayName, DialogTextStyle::entryTitle, content);
    name->setAlignment(Qt::AlignHCenter);
    form->addWidget(name);
    form->addWidget(studentDialogCaption(studentPhotoCropHint(), true, content));
    photoButtons_ = new StudentPhotoButtons(false, tr("Processing..."), content);
    form->addWidget(photoButtons_);
    code_ = studentCodeField(editor_.state().code, content);
    form->addWidget(code_);
    form->addWidget(studentDialogCaption(tr("Student Color"), false, content), 0, Qt::AlignLeft);
    color_ = studentColorField(editor_.state().color, content);
    form->addWidget(color_);
    error_ = dialogText({}, DialogTextStyle::error, content);
    form->addWidget(error_);
    column->addWidget(studentDialogScroll(content, this), 1);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    save_ = foot.confirm;
    cancel_->setText(tr("Cancel"));
    save_->setText(tr("Save"));
    column->addLayout(foot.row);

    // Connected once the fields hold their first values, so filling them does not count as an
    // edit. showState() never writes these values back, so typing causes no loop.
    connect(code_, &AppTextField::textChanged, &editor_, &StudentAvatarEditor::setCode);
    connect(color_, &AppColorPickerField::colorChanged, &editor_, &StudentAvatarEditor::setColor);
    connect(photoButtons_->addImageButton(), &QPushButton::clicked, this, [this] { editor_.pick(this); });
    connect(photoButtons_->removeImageButton(), &QPushButton::clicked, &editor_, &StudentAvatarEditor::removeImage);
    connect(save_, &QPushButton::clicked, this, &StudentAvatarEditDialog::save);
    connect(&editor_, &StudentAvatarEditor::changed, this, &StudentAvatarEditDialog::showState);
    // Comes before the size is taken, because it hides the empty error line, which would otherwise
    // add to the hint. A hint of 640 then opens at 640, one of 900 at 720.
    showState();
    resize(420, std::min(sizeHint().height(), 720));
}

std::optional<StudentAvatarEditResult> StudentAvatarEditDialog::ask(QWidget* parent, Student student,
                                                                     StudentPhotoSeams seams,
                                                                     AttachmentProcessingTracker& tracker,
                                                                     AppNotificationService& notifications,
                                                                     StudentPhotos* photos) {
    // Taken out before seams is moved into the dialog, as it is needed afterwards to run it.
    DesktopSeam& desktop = seams.sources.desktop;
    StudentAvatarEditDialog dialog(std::move(student), std::move(seams), tracker, notifications, photos, parent);
    desktop.runModal(dialog);
    // The answer of runModal() is not needed: a cancelled dialog has no result, so the caller gets
    // an empty optional.
    return dialog.result();
}

// Escape and closing the window come here too, since QDialog sends both through reject(). While
// the editor refuses, the dialog stays open.
void StudentAvatarEditDialog::reject() {
    if (editor_.mayClose()) QDialog::reject();
}

void StudentAvatarEditDialog::showState() {
    const StudentAvatarEditor::State& state = editor_.state();
    StudentAvatarLook look = preview_->look();
    look.studentCode = state.code;
    const auto argb = colorToArgb32(state.color);
    // A colour that does not convert leaves the preview without one.
    look.color = argb ? std::optional<std::int64_t>(*argb) : std::nullopt;
    // Taken from the student each time, not from the last look, so the stored picture returns to
    // the preview as soon as removal is no longer set.
    look.avatarImageSha256 = state.photo.removeImage ? std::nullopt : editor_.student().avatarImageSha256;
    preview_->setLook(look);
    preview_->setAvatarBytes(state.photo.pickedBytes);
    // Blocking covers the photo buttons and saving; the code field follows a rule of its own.
    const bool blocked = editor_.isBlocked();
    photoButtons_->showState(blocked, state.photo.hasImage(), false);
    code_->setEnabled(state.codeEditable());
    save_->setEnabled(!blocked);
    error_->setText(state.error ? tr("Failed to pick image. Please try again.") : QString());
    // Hidden without an error, so that the empty line takes no room.
    error_->setVisible(state.error.has_value());
}

// Without a result the dialog stays open for another try. result_ is set before accept() ends the
// modal run that ask() is waiting on.
void StudentAvatarEditDialog::save() {
    result_ = editor_.save();
    if (result_) accept();
}

}  // namespace sk
