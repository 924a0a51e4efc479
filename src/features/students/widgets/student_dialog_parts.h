#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

// The radius of the avatar preview atop the student dialogs.
inline constexpr double kStudentDialogPreviewRadius = 44;

class AppColorPickerField;
class AppTextField;
class MediaProcessingLoadingIndicator;

// The photo buttons of the student dialogs, in a row: "Add Image" (tonal, a gallery icon, or a
// small processing indicator while busy), "Capture Image" (outlined, a camera; when asked for) and
// "Remove Image" (outlined, a bin; shown only while there is a photo).
class StudentPhotoButtons final : public QWidget {
    Q_OBJECT
public:
    // `busyLabel` is what assistive technologies hear while busy ("Processing..." or none).
    StudentPhotoButtons(bool withCapture, QString busyLabel, QWidget* parent = nullptr);

    // Busy: every button off and the indicator shown. The camera button is off without a camera.
    void showState(bool busy, bool hasImage, bool cameraOffered);

    QPushButton* addImageButton() const { return addImage_; }
    QPushButton* captureImageButton() const { return capture_; }  // null when not asked for
    QPushButton* removeImageButton() const { return remove_; }
    bool showsBusy() const;

private:
    QPushButton* addImage_;
    QPushButton* capture_ = nullptr;
    QPushButton* remove_;
    MediaProcessingLoadingIndicator* busy_;
    QString busyLabel_;
};

// An outlined text field with its label and hint.
AppTextField* studentTextField(const QString& label, const QString& hint, const QString& value, bool autofocus,
                               QWidget* parent);
// "Student Code (Optional)" with the hint "e.g., STU001".
AppTextField* studentCodeField(const QString& code, QWidget* parent);
// The "Student Color" choice: "Default" (no colour) or "Select Color", the picker titled
// "Student Color".
AppColorPickerField* studentColorField(const QColor& color, QWidget* parent);
// The scrolling part of a student dialog around `content`: as high as the content (laid out at
// the dialog's width), up to what the screen leaves room for.
QWidget* studentDialogScroll(QWidget* content, QWidget* dialog);
// A caption in the secondary colour, centred: `small` for the second line.
QLabel* studentDialogCaption(const QString& text, bool small, QWidget* parent);

}  // namespace sk
