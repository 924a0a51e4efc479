/*
 * Shows the form for a student's profile over a StudentProfileEditor that holds the choices. The
 * widgets' signals go to the editor, whose `changed` runs showState, and that writes the state
 * back to the preview, photo buttons, switches and error line. The name, code and colour fields
 * get their values once, in the constructor, and are not written back, so typing is not disturbed.
 * submit closes the dialog when the editor gives a result, and ask runs the whole as a modal call.
 */
#include "features/students/widgets/student_profile_dialog.h"

#include "features/students/widgets/student_dialog_parts.h"
#include "ui/colour/color_values.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/tags/student_avatar.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/switch_button.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
// There is no default case, so a compiler can warn when an error is added without a text.
// `pickFailed` leaves the switch for the return at the end, which also gives every path a value.
QString studentProfileErrorText(StudentProfileEditor::Error error) {
    switch (error) {
        case StudentProfileEditor::Error::nameRequired: return StudentProfileDialog::tr("Student name is required");
        case StudentProfileEditor::Error::nameTooLong: return StudentProfileDialog::tr("Student name is too long");
        case StudentProfileEditor::Error::pickFailed: break;
    }
    return StudentProfileDialog::tr("Failed to pick image. Please try again.");
}

StudentProfileDialog::StudentProfileDialog(StudentProfileDialogArgs args, StudentPhotoSeams seams,
                                           StudentPhotos* photos, QWidget* parent)
    : QDialog(parent), editor_(std::move(args), std::move(seams)) {
    // `args` was moved into the editor above, so it must be read back from there.
    const StudentProfileDialogArgs& given = editor_.args();
    setWindowTitle(given.title);
    // Has to be set before studentDialogScroll runs, which takes the content's width from the
    // dialog's minimum width.
    setFixedWidth(420);
    auto* column = dialogColumn(*this, 12);
    column->addWidget(dialogText(given.title, DialogTextStyle::title, this));

    auto* content = new QWidget;
    auto* form = new QVBoxLayout(content);
    form->setContentsMargins(0, 4, 0, 4);
    form->setSpacing(12);
    StudentAvatarLook look;
    look.radius = kStudentDialogPreviewRadius;
    look.showBorder = true;
    preview_ = new StudentAvatar(look, content, photos);
    form->addWidget(preview_, 0, Qt::AlignHCenter);
    form->addWidget(studentDialogCaption(tr("Student Avatar"), false, content));
    captionLine_ = studentDialogCaption({}, true, content);
    form->addWidget(captionLine_);
    // Offers the camera too. The empty busy label keeps the text "Add Image" while a pick runs.
    photoButtons_ = new StudentPhotoButtons(true, {}, content);
    form->addWidget(photoButtons_);
    name_ = studentTextField(tr("Student Name"), tr("Enter full name"), given.initialDisplayName.value_or(QString()), true,
                             content);
    form->addWidget(name_);
    code_ = studentCodeField(given.initialStudentCode.value_or(QString()), content);
    form->addWidget(code_);
    form->addWidget(studentDialogCaption(tr("Student Color"), false, content), 0, Qt::AlignLeft);
    // Starts from the editor's colour and not from the arguments, so field and state agree from
    // the beginning.
    color_ = studentColorField(editor_.state().color, content);
    form->addWidget(color_);
    active_ = new SwitchButton(tr("Active Student"), content);
    form->addWidget(active_);
    // The pin widgets are made just for callers that ask for them; showState tests `pin_` before
    // it touches any of the three.
    if (given.showPinnedToggle) {
        auto* pinRow = new QHBoxLayout;
        pinRow->setSpacing(8);
        pinIcon_ = new QLabel(content);
        pinIcon_->setFixedSize(20, 20);
        pinRow->addWidget(pinIcon_);
        auto* pinTexts = new QVBoxLayout;
        pinTexts->setSpacing(0);
        pin_ = new SwitchButton(tr("Pin Student"), content);
        pinTexts->addWidget(pin_);
        pinSubtitle_ = studentDialogCaption({}, true, content);
        pinSubtitle_->setAlignment(Qt::AlignLeft);
        pinSubtitle_->setIndent(52);  // under the switch's title, past its track
        pinTexts->addWidget(pinSubtitle_);
        pinRow->addLayout(pinTexts, 1);
        form->addLayout(pinRow);
        connect(pin_, &QAbstractButton::toggled, &editor_, &StudentProfileEditor::setPinned);
    }
    error_ = dialogText({}, DialogTextStyle::error, content);
    form->addWidget(error_);
    // The form must be complete by now, since its height is measured in this call.
    column->addWidget(studentDialogScroll(content, this), 1);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    submit_ = foot.confirm;
    cancel_->setText(tr("Cancel"));
    submit_->setText(given.submitLabel);
    column->addLayout(foot.row);

    // Connected after the fields were filled, so their initial values are not reported to the
    // editor as edits.
    connect(name_, &AppTextField::textChanged, &editor_, &StudentProfileEditor::setName);
    connect(code_, &AppTextField::textChanged, &editor_, &StudentProfileEditor::setCode);
    connect(color_, &AppColorPickerField::colorChanged, &editor_, &StudentProfileEditor::setColor);
    connect(active_, &QAbstractButton::toggled, &editor_, &StudentProfileEditor::setActive);
    // Lambdas, because pick needs the dialog as the window to open over and the kind of source,
    // which clicked() does not carry.
    connect(photoButtons_->addImageButton(), &QPushButton::clicked, this,
            [this] { editor_.pick(this, ImageSourceKind::gallery); });
    connect(photoButtons_->captureImageButton(), &QPushButton::clicked, this,
            [this] { editor_.pick(this, ImageSourceKind::camera); });
    connect(photoButtons_->removeImageButton(), &QPushButton::clicked, &editor_, &StudentProfileEditor::removeImage);
    connect(submit_, &QPushButton::clicked, this, &StudentProfileDialog::submit);
    connect(&editor_, &StudentProfileEditor::changed, this, &StudentProfileDialog::showState);
    // Nothing has changed yet, so the first state has to be shown by hand.
    showState();
}

std::optional<StudentProfileDialogResult> StudentProfileDialog::ask(QWidget* parent, StudentProfileDialogArgs args,
                                                                     StudentPhotoSeams seams, StudentPhotos* photos) {
    // Taken before `seams` is moved from in the next line, because the dialog is run through it
    // afterwards.
    DesktopSeam& desktop = seams.sources.desktop;
    StudentProfileDialog dialog(std::move(args), std::move(seams), photos, parent);
    desktop.runModal(dialog);
    // The result is returned by value, as the dialog lives on the stack and ends with this call.
    // It is none unless submit stored one.
    return dialog.result();
}

void StudentProfileDialog::showState() {
    const StudentProfileEditor::State& state = editor_.state();
    const StudentProfileDialogArgs& given = editor_.args();
    // Starts from the current look, so the radius and border set in the constructor are kept.
    StudentAvatarLook look = preview_->look();
    const QString trimmedName = state.name.trimmed();
    // The preview is identified by the stored photo's hash, or without one by the trimmed name: "
    // Ann " gives "Ann". Typing a name therefore changes this id just for a student without a
    // stored photo.
    look.studentId = given.initialAvatarImageSha256 && !given.initialAvatarImageSha256->isEmpty()
                         ? *given.initialAvatarImageSha256
                         : trimmedName;
    look.displayName = state.name;
    look.studentCode = state.code;
    const auto argb = colorToArgb32(state.color);
    // No chosen colour is passed as none, beside the default colour value from the arguments.
    look.color = argb ? std::optional<std::int64_t>(*argb) : std::nullopt;
    look.defaultColorValue = given.initialDefaultColorValue;
    look.classScopeId = given.previewClassGroupId;
    look.rosterPosition = given.previewRosterPosition;
    // A removal drops the hash from the look, though `studentId` above still uses it. A fresh pick
    // is passed separately, as bytes, in setAvatarBytes.
    look.avatarImageSha256 = state.photo.removeImage ? std::nullopt : given.initialAvatarImageSha256;
    preview_->setLook(look);
    preview_->setAvatarBytes(state.photo.pickedBytes);

    const bool hasImage = state.photo.hasImage();
    captionLine_->setText(hasImage ? tr("Student Avatar") : tr("Add a profile photo or keep the initials avatar."));
    photoButtons_->showState(state.picking, hasImage, editor_.offersSource(ImageSourceKind::camera));
    code_->setEnabled(state.codeEditable());
    // When this flips the switch, its toggled signal calls setActive with the value the state
    // already holds, so the round trip brings nothing new. The pin switch works the same way.
    active_->setChecked(state.isActive);
    if (pin_) {
        pin_->setChecked(state.isPinned);
        pinSubtitle_->setText(state.isPinned ? tr("Pinned") : QString());
        const ColorScheme scheme = installedColorScheme();
        // Drawn again on each call, since both the icon and its colour depend on whether the
        // student is pinned.
        pinIcon_->setPixmap(materialIcon(state.isPinned ? u"push_pin" : u"push_pin_outlined",
                                         state.isPinned ? scheme.primary : scheme.onSurfaceVariant)
                                .pixmap(20, 20));
    }
    error_->setText(state.error ? studentProfileErrorText(*state.error) : QString());
    // A hidden label takes no room in the layout, so the form has no gap where the error would be.
    error_->setVisible(state.error.has_value());
}

// Without a result the dialog stays open with the entries as they are. An error the editor puts in
// its state appears through showState.
void StudentProfileDialog::submit() {
    result_ = editor_.submit();
    if (result_) accept();
}

}  // namespace sk
