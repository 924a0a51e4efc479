#pragma once

#include "features/students/widgets/student_profile_editor.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class AppColorPickerField;
class AppTextField;
class StudentAvatar;
class StudentPhotoButtons;
class StudentPhotos;
class SwitchButton;

// The form of one student's whole profile, for adding and editing a student: a live preview of
// the avatar, the photo buttons ("Add Image", "Capture Image", off without a camera, "Remove
// Image"), "Student Name" (focused first), "Student Code (Optional)" (only without a photo),
// "Student Color", "Active Student" and, when asked, "Pin Student". The submit button hands back
// the values (a blank name or one over 100 characters shows its error and stays); "Cancel",
// Escape or closing the window give nothing. It stores nothing and shows its editor's state.
class StudentProfileDialog final : public QDialog {
    Q_OBJECT
public:
    // `photos` gives the stored photo for the preview and may be null.
    StudentProfileDialog(StudentProfileDialogArgs args, StudentPhotoSeams seams, StudentPhotos* photos,
                         QWidget* parent = nullptr);

    // Runs the dialog through the desktop of `seams`: the result when submitted, else none.
    static std::optional<StudentProfileDialogResult> ask(QWidget* parent, StudentProfileDialogArgs args,
                                                          StudentPhotoSeams seams, StudentPhotos* photos = nullptr);

    const std::optional<StudentProfileDialogResult>& result() const { return result_; }
    StudentProfileEditor& editor() { return editor_; }
    StudentAvatar* preview() const { return preview_; }
    QLabel* captionLine() const { return captionLine_; }
    StudentPhotoButtons* photoButtons() const { return photoButtons_; }
    AppTextField* nameField() const { return name_; }
    AppTextField* codeField() const { return code_; }
    AppColorPickerField* colorField() const { return color_; }
    SwitchButton* activeSwitch() const { return active_; }
    SwitchButton* pinSwitch() const { return pin_; }  // null unless asked for
    QLabel* pinSubtitle() const { return pinSubtitle_; }
    QLabel* errorLine() const { return error_; }
    QPushButton* submitButton() const { return submit_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void showState();
    void submit();

    StudentProfileEditor editor_;
    std::optional<StudentProfileDialogResult> result_;
    StudentAvatar* preview_;
    QLabel* captionLine_;
    StudentPhotoButtons* photoButtons_;
    AppTextField* name_;
    AppTextField* code_;
    AppColorPickerField* color_;
    SwitchButton* active_;
    SwitchButton* pin_ = nullptr;
    QLabel* pinIcon_ = nullptr;
    QLabel* pinSubtitle_ = nullptr;
    QLabel* error_;
    QPushButton* cancel_;
    QPushButton* submit_;
};

// The sentence of an editor error, in the installed language.
QString studentProfileErrorText(StudentProfileEditor::Error error);

}  // namespace sk
