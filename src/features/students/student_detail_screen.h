#pragma once

#include "features/students/student_detail_controller.h"
#include "features/students/widgets/student_photo_pick.h"
#include "ui/router/page_leave_guard.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace sk {

class AppNotificationHostController;
class AttachmentProcessingTracker;
class Clock;
class DeferredAppBarActions;
class DesktopSeam;
class EmptyState;
class ShellAppBarActionsRegistry;
class StudentDetailSources;
class StudentPhotos;
class StudentProfileCard;
class StudentRecentActivitySection;
struct ShellAppBarActions;

// What the student page asks through; all outlive it.
struct StudentDetailScreenSeams {
    StudentService& students;
    DesktopSeam& desktop;
    ShellAppBarActionsRegistry& appBar;
    AppNotificationHostController& notifications;
    AttachmentProcessingTracker& tracker;  // photo work of the avatar dialog
    StudentPhotoSeams photoSources;        // where new photos come from
    StudentPhotos* photos;                 // the stored photos the avatars draw; may be null
    const Clock& clock;
    std::function<void(const QString& route)> navigate;
    AnimationSeams animation = AnimationSeams::system();
};

// "/classes/<class id>/students/<student id>": one student in cards, top to bottom: the student
// card, the notes ("Edit notes" opens the notes dialog) and the recent activity. "Edit" in the app
// bar starts editing the name and the active and pinned flags, with "Cancel" and "Save" there
// instead; the avatar edits the photo, code and colour in the avatar dialog. While the student
// loads it shows placeholder cards; a student that cannot be read, "Student not found" (with
// "Retry" when reading failed). Leaving with unsaved edits asks "Discard changes?". Keys: Ctrl+E
// edits, Ctrl+S saves, Escape cancels the edits.
class StudentDetailScreen final : public QWidget, public PageLeaveGuard {
    Q_OBJECT
public:
    enum class Shown { loading, notFound, error, content, nothing };

    StudentDetailScreen(std::unique_ptr<StudentDetailSources> sources, QString classId, StudentDetailScreenSeams seams,
                        QWidget* parent = nullptr);
    ~StudentDetailScreen() override;

    StudentDetailController& controller() const { return *controller_; }
    Shown shown() const;
    QString routePath() const { return controller_->routePath(); }
    const QString& appliedAppBarSignature() const;

    // What the app bar and the keys run.
    void enterEditMode();
    void cancelEditMode();
    void saveEditMode();
    void editNotes();
    void editAvatar();

    StudentProfileCard* profileCard() const { return profile_; }
    QLabel* notesText() const { return notes_; }
    QToolButton* editNotesButton() const { return editNotes_; }
    StudentRecentActivitySection* activitySection() const { return activity_; }
    EmptyState* messageState() const { return message_; }

    QCoro::Task<LeaveAnswer> canLeave() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildLoading();
    QWidget* buildContent();
    QWidget* buildNotesCard();
    void showState();
    void showMessage();
    void retranslate();
    void syncAppBar();
    std::optional<ShellAppBarActions> appBarActions();

    std::unique_ptr<StudentDetailSources> sources_;
    StudentDetailScreenSeams seams_;
    std::unique_ptr<StudentDetailController> controller_;
    DeferredAppBarActions* appBar_;
    QStackedWidget* states_;
    QWidget* loading_;
    QWidget* content_;
    QWidget* nothing_;
    EmptyState* message_ = nullptr;
    std::optional<StudentDetailController::Look> messageFor_;
    StudentProfileCard* profile_;
    QLabel* notesTitle_;
    QLabel* notes_;
    QToolButton* editNotes_;
    StudentRecentActivitySection* activity_;
};

}  // namespace sk
