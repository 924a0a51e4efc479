#pragma once

#include "application/classes/student_service.h"
#include "domain/entities/class_group.h"
#include "features/students/widgets/student_photo_pick.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

namespace sk {

class AppNotificationService;
class AttachmentProcessingTracker;

// What the avatar edit dialog hands back on "Save"; the callers act only when `hasChanges`, and
// pass the rest to the student service as it is.
struct StudentAvatarEditResult {
    std::optional<QByteArray> avatarImageBytes;
    AttachmentImageProfile avatarImageProfile = AttachmentImageProfile::standard;
    bool clearAvatarImage = false;
    std::optional<QString> studentCode;  // trimmed; none when blank
    // Only without a photo, when the student had a code and the field was emptied.
    bool clearStudentCode = false;
    QColor color;  // invalid: none ("Default")
    // The student had a colour and "Default" was chosen.
    bool clearColor = false;
    // A new or removed photo, another trimmed code, or another colour.
    bool hasChanges = false;

    bool operator==(const StudentAvatarEditResult&) const = default;
};

// The update that stores what the dialog changed: the student's stored name and flags, with the
// result's code, colour and photo removal (a new photo's bytes go to the service beside it).
UpdateStudentInput studentAvatarUpdate(const Student& student, const StudentAvatarEditResult& edited);
// Whether storing the result works on the photo (a new one or its removal), which takes a while.
bool changesStudentPhoto(const StudentAvatarEditResult& edited);

// The choices of one avatar edit dialog while it is open: the photo, the code (editable only
// while there is no photo) and the colour. A pick counts as image work of the scope
// "student-avatar:" + the student's id from its start to its end; the dialog is blocked while
// it picks and while any work of that scope is pending, whoever started it, and then refuses to
// save or close. Main thread only; the tracker and the notifications must outlive the editor.
class StudentAvatarEditor final : public QObject {
    Q_OBJECT
public:
    enum class Error { pickFailed };

    struct State {
        QString code;
        QColor color;
        StudentPhotoChoice photo;
        bool picking = false;
        std::optional<Error> error;

        bool codeEditable() const { return !photo.hasImage(); }
        bool operator==(const State&) const = default;
    };

    StudentAvatarEditor(Student student, StudentPhotoSeams seams, AttachmentProcessingTracker& tracker,
                        AppNotificationService& notifications, QObject* parent = nullptr);

    const Student& student() const { return student_; }
    const State& state() const { return state_; }
    QString processingScope() const;
    // Picking, or image work of the scope pending.
    bool isBlocked() const;

    void setCode(const QString& code);
    void setColor(const QColor& color);
    void removeImage();
    // From the gallery, tracked; its dialogs over `parent`. A refused or undecodable file sets
    // `pickFailed` and keeps the earlier choices; a cancelled pick or crop changes nothing.
    QCoro::Task<> pick(QWidget* parent);
    // The result of the current choices; none while blocked.
    std::optional<StudentAvatarEditResult> save() const;
    // Whether the dialog may close without a result now. While blocked it may not; when work of
    // the scope is pending the teacher is told "Please wait until image and file processing
    // finishes." (not in the moment before the pick's work starts).
    bool mayClose();

signals:
    void changed();

private:
    void setState(State next);

    Student student_;
    StudentPhotoSeams seams_;
    AttachmentProcessingTracker& tracker_;
    AppNotificationService& notifications_;
    std::optional<QString> initialCode_;
    QColor initialColor_;
    State state_;
};

}  // namespace sk
