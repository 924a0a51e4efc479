#pragma once

#include "features/students/widgets/student_avatar_editor.h"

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

// "Student Avatar": the look of one stored student, its photo ("Add Image" from the gallery,
// cropped to a square, or "Remove Image"), its code (only without a photo) and its colour, over a
// live preview. "Save" hands back what changed; "Cancel", Escape and closing the window give
// nothing. While a pick runs or image work of the student's scope is pending, "Save" and the
// photo buttons are off, and Cancel, Escape and closing the window are refused with "Please wait
// until image and file processing finishes.". It stores nothing and shows its editor's state.
class StudentAvatarEditDialog final : public QDialog {
    Q_OBJECT
public:
    // `photos` gives the stored photo for the preview and may be null. The tracker and the
    // notifications must outlive the dialog.
    StudentAvatarEditDialog(Student student, StudentPhotoSeams seams, AttachmentProcessingTracker& tracker,
                            AppNotificationService& notifications, StudentPhotos* photos, QWidget* parent = nullptr);

    // Runs the dialog through the desktop of `seams`: the result on "Save", else none.
    static std::optional<StudentAvatarEditResult> ask(QWidget* parent, Student student, StudentPhotoSeams seams,
                                                       AttachmentProcessingTracker& tracker,
                                                       AppNotificationService& notifications,
                                                       StudentPhotos* photos = nullptr);

    const std::optional<StudentAvatarEditResult>& result() const { return result_; }
    StudentAvatarEditor& editor() { return editor_; }
    StudentAvatar* preview() const { return preview_; }
    StudentPhotoButtons* photoButtons() const { return photoButtons_; }
    AppTextField* codeField() const { return code_; }
    AppColorPickerField* colorField() const { return color_; }
    QLabel* errorLine() const { return error_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Refused while blocked (see the class comment).
    void reject() override;

private:
    void showState();
    void save();

    StudentAvatarEditor editor_;
    std::optional<StudentAvatarEditResult> result_;
    StudentAvatar* preview_;
    StudentPhotoButtons* photoButtons_;
    AppTextField* code_;
    AppColorPickerField* color_;
    QLabel* error_;
    QPushButton* cancel_;
    QPushButton* save_;
};

}  // namespace sk
