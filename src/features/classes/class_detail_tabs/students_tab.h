#pragma once

#include "features/classes/class_detail_tabs/students_tab_controller.h"
#include "features/students/widgets/student_photo_pick.h"
#include "state/notifications/app_notification_service.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QStackedWidget;
class QToolButton;

namespace sk {

class AppNotificationHostController;
class AppSilkyCustomScrollView;
class AttachmentProcessingTracker;
class ClassPackageController;
class Clock;
class DesktopSeam;
class EditModePanel;
class EmptyState;
class ModularSearchSortToolbar;
class SectionArchiveService;
class StudentListView;
class StudentPhotos;

// What the students tab asks through; all outlive it.
struct StudentsTabSeams {
    DesktopSeam& desktop;
    AppNotificationHostController& notifications;
    AttachmentProcessingTracker& tracker;  // photo work of the avatar dialog
    StudentPhotoSeams photoSources;        // where new photos come from
    StudentPhotos* photos;                 // the stored photos the avatars draw; may be null
    const Clock& clock;
    std::function<void(const QString& route)> navigate;
    AnimationSeams animation = AnimationSeams::system();
    SectionArchiveService* packages = nullptr;  // the class packages; none: "Share" and "Export" are off
};

// The "Students" tab of a class page, one scrolling column. In view mode: the search and sort
// toolbar, "Share" (the class as a classes package, through the share sheet; off while it is
// shared and while students are deleted), "Add 1 Student", "Import File" and "Paste
// Text List", then the students (a click opens a student) or, without any, an invitation to add
// the first one. In edit mode: the edit mode panel, then every student with its checkbox, edit
// button and drag handle (Alt+Up and Alt+Down move the current row within its status group).
// While the students load it shows placeholder rows; when they cannot be read, "Error loading
// students" with "Retry". It holds no decision: it shows its controller's state, runs the dialogs
// and hands their answers to the controller. Keys: Ctrl+F searches, Ctrl+N adds a student.
class StudentsTab final : public QWidget {
    Q_OBJECT
public:
    enum class Shown { loading, error, content };

    StudentsTab(std::unique_ptr<StudentsTabController> controller, StudentsTabSeams seams, QWidget* parent = nullptr);
    ~StudentsTab() override;

    StudentsTabController& controller() const { return *controller_; }
    Shown shown() const;

    // What the page drives.
    void enterEditMode();
    void saveCurrentEditSession();
    // Leaves edit mode, after "Discard changes?" when the session has unsaved changes.
    void cancelCurrentEditSession();
    void copyStudentsAsText();

    // The flows behind the buttons and rows.
    void addOneStudent();
    void pasteList();
    void importFile();
    void editStudent(const QString& studentId);
    void editAvatar(const QString& studentId);
    void sortStudents();
    void deleteSelected();
    void setSelectedActive(bool active);
    void shareClass();

    ModularSearchSortToolbar* searchToolbar() const { return toolbar_; }
    QToolButton* shareButton() const { return share_; }
    QPushButton* addStudentButton() const { return addOne_; }
    QPushButton* importFileButton() const { return importFile_; }
    QPushButton* pasteListButton() const { return pasteList_; }
    StudentListView* list() const { return list_; }
    EditModePanel* panel() const { return panel_; }
    // The empty state shown instead of the rows; null while there are rows.
    EmptyState* emptyState() const;
    EmptyState* errorState() const { return error_; }  // null until it first shows
    AppSilkyCustomScrollView* scrollView() const { return scroll_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    enum class Empty { none, noStudents, noResults, noStudentsEditing };

    void buildLoading();
    QWidget* buildContent();
    void buildToolbar();
    void buildErrorState();
    void retranslate();
    void showState();
    void showPanel();
    void showEmpty(Empty kind);
    void followCurrentRow();
    std::optional<Student> liveStudent(const QString& studentId) const;

    std::unique_ptr<StudentsTabController> controller_;
    StudentsTabSeams seams_;
    AppNotificationService notices_;
    QStackedWidget* states_;
    QWidget* loading_ = nullptr;
    EmptyState* error_ = nullptr;
    QWidget* content_ = nullptr;
    AppSilkyCustomScrollView* scroll_ = nullptr;
    QWidget* viewHeader_ = nullptr;
    QWidget* toolbarSlot_ = nullptr;
    ModularSearchSortToolbar* toolbar_ = nullptr;
    ClassPackageController* packages_ = nullptr;
    QToolButton* share_ = nullptr;
    QPushButton* addOne_ = nullptr;
    QPushButton* importFile_ = nullptr;
    QPushButton* pasteList_ = nullptr;
    QWidget* panelSlot_ = nullptr;
    EditModePanel* panel_ = nullptr;
    const EditModePanelController* panelFor_ = nullptr;  // what `panel_` shows
    StudentListView* list_ = nullptr;
    QWidget* emptySlot_ = nullptr;
    EmptyState* empty_ = nullptr;
    Empty emptyKind_ = Empty::none;
};

}  // namespace sk
