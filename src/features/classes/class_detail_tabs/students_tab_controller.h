#pragma once

#include "application/classes/student_service.h"
#include "application/import/pending_student.h"
#include "domain/entities/class_group.h"
#include "features/classes/class_detail_tabs/edit_mode_panel_controller.h"
#include "features/students/widgets/student_avatar_editor.h"
#include "features/students/widgets/student_profile_editor.h"
#include "state/providers/kit/async_value.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace sk {

class AppNotificationHostController;
class ClassDetailSources;
class ClassGroupService;
class DesktopSeam;

// What the students tab of a class page works with; all outlive the controller.
struct StudentsTabCollaborators {
    ClassDetailSources& sources;
    StudentService& students;
    ClassGroupService& classes;
    AppNotificationHostController& notifications;
    DesktopSeam& desktop;  // the clipboard
};

// The decisions of a class page's students tab. In view mode the teacher searches and sorts the
// class's live students; in edit mode they edit the class's details (the panel, `panel()`) and its
// students in one session: select, set active or inactive, delete, drag or sort into a draft order,
// and finally save or cancel. Deleting and setting students active or inactive are stored at once,
// whatever becomes of the session; the class details and the draft order are stored by the save.
// Every outcome is told through the notifications. The tab runs the dialogs and hands their
// results here. Main thread only.
class StudentsTabController final : public QObject {
    Q_OBJECT
public:
    struct State {
        QString searchText;
        StudentSortOption sortOption = StudentSortOption::classOrder;
        bool editMode = false;
        bool saving = false;          // the session is being saved
        bool deleting = false;        // selected students are being deleted
        bool settingActive = false;   // selected students are being set active or inactive
        bool panelHasChanges = false;  // the panel's, as last heard
        bool panelSaving = false;
        QStringList selectedIds;  // in the order they were selected
        std::optional<QStringList> draftOrder;
        QSet<QString> avatarProcessing;  // students whose update with avatar work runs

        bool operator==(const State&) const = default;
    };

    StudentsTabController(StudentsTabCollaborators collaborators, QObject* parent = nullptr);
    ~StudentsTabController() override;

    const State& state() const { return state_; }
    const QString& classId() const;
    // The class once it has loaded; none while it loads, when it failed or is not there.
    std::optional<ClassGroup> loadedClass() const;
    // The students stream as it is now, and its last list (empty before the first one).
    const AsyncValue<std::vector<Student>>& students() const;
    const std::vector<Student>& live() const { return live_; }
    // The rows the tab shows: in view mode those the search keeps, in the chosen order; in edit
    // mode every student, by status group in the working order.
    std::vector<Student> shownStudents() const;
    // The class details of the edit session; null outside edit mode.
    EditModePanelController* panel() const { return panel_.get(); }

    // What the page's app bar follows.
    bool isEditMode() const { return state_.editMode; }
    bool hasPendingEditChanges() const;
    bool isSavingEditChanges() const;
    // Sort, set active and set inactive are refused while deleting or saving.
    bool isBusy() const;

    void setSearchText(const QString& text);
    void setSortOption(StudentSortOption option);
    void retry();

    // Empties the search, back to the class order, and starts a session over the live order.
    void enterEditMode();
    // Stores the panel's changes, then the draft order; either refusal keeps the session open.
    // "Changes saved" is told once: by the panel, else when an order was stored.
    void saveCurrentEditSession();
    // Ends the session and drops whatever it had not stored (the caller asked first, when there
    // were pending changes).
    void leaveEditMode();

    void setSelected(const QString& studentId, bool selected);
    void selectAll();
    void clearSelection();
    // The row at `fromRow` of the shown rows dropped before row `toSlot` (see draftAfterDrag).
    void moveRow(int fromRow, int toSlot);
    void setDraftOrder(QStringList order);
    void resetDraftOrderToLive();

    // The place a new student takes; none, after telling why, when it cannot be read.
    std::optional<std::int64_t> nextSortOrder();
    QCoro::Task<> addStudent(StudentProfileDialogResult entered, std::int64_t sortOrder);
    // Stores the students in one batch; an empty list stores and tells nothing.
    void addStudents(const std::vector<PendingStudent>& students);
    // In edit mode a successful profile edit drops the draft order; an avatar edit keeps it.
    QCoro::Task<> updateProfile(Student before, StudentProfileDialogResult entered);
    QCoro::Task<> updateAvatar(Student before, StudentAvatarEditResult edited);
    // The trimmed names of every student in live order, blanks left out, one a line.
    void copyStudentsAsText();
    // Deletes the selected students one after another. The ones that could not be deleted stay
    // selected and the first failure is told; "Students deleted" only when all went.
    void deleteSelected();
    // Stores the selected students as active or inactive (an inactive one is unpinned).
    void setSelectedActive(bool active);

signals:
    void changed();

private:
    enum class Edited { profile, avatar };
    // Stores the update (with the new photo, when there is one), with its row shown as processing
    // while photo work runs.
    QCoro::Task<> storeUpdate(UpdateStudentInput input, std::optional<QByteArray> photo, AttachmentImageProfile profile,
                              Edited edited);
    void followStudents();
    void followPanel();
    void setState(State next);
    void setAvatarProcessing(const QString& studentId, bool processing);

    StudentsTabCollaborators collaborators_;
    State state_;
    std::vector<Student> live_;
    std::unique_ptr<EditModePanelController> panel_;
};

}  // namespace sk
