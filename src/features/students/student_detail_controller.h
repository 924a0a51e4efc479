#pragma once

#include "application/classes/student_service.h"
#include "features/students/widgets/student_avatar_editor.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace sk {

class AppNotificationHostController;
class StudentDetailSources;

// What the student page's state holder works with; all outlive it.
struct StudentDetailCollaborators {
    StudentDetailSources& sources;
    StudentService& students;
    AppNotificationHostController& notifications;
    std::function<void(const QString& route)> navigate;
};

// The longest name a student may have, in UTF-16 code units.
inline constexpr int kStudentNameMaxLength = 100;

// The update that stores a student's notes as typed: trimmed; blank text clears the notes only
// when the student has some. The stored name goes with it.
UpdateStudentInput studentNotesUpdate(const Student& student, const QString& typed);

// The state of a student's page: which look it shows, the student as last loaded, and the edit
// session of the name and the active and pinned flags. A student that showed and is then read as
// missing sends the teacher to the class's page, once. Every write goes through the student
// service; a stored change has the student read again and says so. Main thread only.
class StudentDetailController final : public QObject {
    Q_OBJECT
public:
    enum class Look { loading, notFound, error, content, leaving };

    struct State {
        Look look = Look::loading;
        std::optional<Student> student;  // as last loaded
        bool editing = false;
        bool saving = false;
        bool avatarProcessing = false;
        QString name;  // the name field's text
        bool editActive = false;
        bool editPinned = false;

        bool operator==(const State&) const = default;
    };

    StudentDetailController(StudentDetailCollaborators collaborators, QString classId, QObject* parent = nullptr);
    ~StudentDetailController() override;

    const State& state() const { return state_; }
    const QString& classId() const { return classId_; }
    // "/classes/<class id>/students/<student id>", the path its app bar buttons are kept under.
    QString routePath() const;

    // Editing, and the trimmed name or a flag differs from the stored student.
    bool hasPendingEditChanges() const;
    // Editing, not saving, with a change, and a trimmed name of 1 to 100 characters.
    bool canSave() const;
    // The student as the edit card draws it: the trimmed name (the stored one while it is blank)
    // and the edit flags.
    Student editedStudent() const;

    void retry();
    void enterEditMode();
    void exitEditMode();
    void setName(const QString& name);
    // Off also unpins; pinning also activates.
    void setEditActive(bool active);
    void setEditPinned(bool pinned);
    // Stores the name and flags; a failure keeps the session and says why.
    void save();
    // Stores the notes as typed; true when they are stored. A failure says "An unexpected error
    // occurred".
    bool saveNotes(const QString& typed);
    // Stores what the avatar dialog changed, with the stored name and flags (an edit session
    // keeps its own values). A new or removed photo shows the processing look until it is done.
    QCoro::Task<> updateAvatar(StudentAvatarEditResult edited);

signals:
    void changed();

private:
    void follow();
    void resetEdits(State& next) const;
    void setState(State next);

    StudentDetailCollaborators collaborators_;
    QString classId_;
    State state_;
    bool hadStudent_ = false;
    bool redirectScheduled_ = false;
};

}  // namespace sk
