#pragma once

#include "features/students/widgets/student_photo_pick.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// What the student profile dialog opens with. The title and the submit label are the caller's
// ("Add Student", "Edit Student", "Save").
struct StudentProfileDialogArgs {
    QString title;
    QString submitLabel;
    std::optional<QString> initialDisplayName;
    std::optional<QString> initialStudentCode;
    QColor initialColor;                                   // invalid: none
    std::optional<std::int64_t> initialDefaultColorValue;  // ARGB32
    std::optional<QString> previewClassGroupId;
    std::optional<std::int64_t> previewRosterPosition;
    bool initialIsActive = true;
    bool initialIsPinned = false;
    std::optional<QString> initialAvatarImageSha256;
    bool showPinnedToggle = false;
};

// The entered profile, handed back on submit; nothing is stored by the dialog.
struct StudentProfileDialogResult {
    QString displayName;                 // trimmed, 1 to 100 characters
    std::optional<QString> studentCode;  // trimmed; none when blank
    QColor color;                        // invalid: none ("Default")
    bool isActive = true;
    bool isPinned = false;  // false unless the pinned switch is shown
    std::optional<QByteArray> avatarImageBytes;
    AttachmentImageProfile avatarImageProfile = AttachmentImageProfile::standard;
    bool clearAvatarImage = false;

    bool operator==(const StudentProfileDialogResult&) const = default;
};

// The values of one student profile dialog while it is open, and its decisions: pinning makes the
// student active and deactivating unpins it; a photo (new or stored) holds the code as it is; the
// error line is cleared by typing in either field, a pick and "Remove Image". Main thread only.
class StudentProfileEditor final : public QObject {
    Q_OBJECT
public:
    enum class Error { nameRequired, nameTooLong, pickFailed };

    struct State {
        QString name;
        QString code;
        QColor color;
        bool isActive = true;
        bool isPinned = false;
        StudentPhotoChoice photo;
        bool picking = false;
        std::optional<Error> error;

        // The code can be edited only while the student has no photo.
        bool codeEditable() const { return !photo.hasImage(); }
        bool operator==(const State&) const = default;
    };

    StudentProfileEditor(StudentProfileDialogArgs args, StudentPhotoSeams seams, QObject* parent = nullptr);

    const State& state() const { return state_; }
    const StudentProfileDialogArgs& args() const { return args_; }
    bool offersSource(ImageSourceKind kind) const { return seams_.sources.offers(kind); }

    void setName(const QString& name);
    void setCode(const QString& code);
    void setColor(const QColor& color);
    void setActive(bool active);
    void setPinned(bool pinned);
    void removeImage();
    // One pick at a time, its dialogs over `parent`; a refused or undecodable file sets
    // `pickFailed` and leaves every earlier choice as it was. What it gives after the dialog
    // (`parent`) went away is dropped.
    QCoro::Task<> pick(QWidget* parent, ImageSourceKind kind);
    // The result of the current values; none, with the error set, for a blank name or one longer
    // than 100 characters after trimming. A pick still running is ignored.
    std::optional<StudentProfileDialogResult> submit();

signals:
    void changed();

private:
    void setState(State next);

    StudentProfileDialogArgs args_;
    StudentPhotoSeams seams_;
    State state_;
};

}  // namespace sk
