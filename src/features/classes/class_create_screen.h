#pragma once

#include "features/classes/class_create_controller.h"
#include "state/shell/deferred_app_bar_actions.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace sk {

class AppColorPickerField;
class AppNotificationHostController;
class AppTextField;
class Clock;
class ContentCard;
class DesktopSeam;
class PendingStudentListView;
class ShellAppBarActionsRegistry;
class ToggleTextButton;

// What the class create screen asks of the program; all outlive it.
struct ClassCreateScreenSeams {
    DesktopSeam& desktop;
    ShellAppBarActionsRegistry& appBar;
    AppNotificationHostController& notifications;
    const Clock& clock;
};

// "/classes/new": the class's name, code, notes, colour and flags, the students to add with it
// (typed, pasted or read from a file), and the app bar's "Cancel" and "Create Class". Every
// decision is the controller's; the screen shows its state and runs the dialogs. Keyboard:
// Ctrl+Return or Ctrl+S creates, Escape cancels, Delete removes and Enter edits the student row
// in focus.
class ClassCreateScreen final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRoutePath = QStringLiteral("/classes/new");

    ClassCreateScreen(std::unique_ptr<ClassCreateController> controller, ClassCreateScreenSeams seams,
                      QWidget* parent = nullptr);
    ~ClassCreateScreen() override;

    ClassCreateController& controller() const { return *controller_; }
    AppTextField* nameField() const { return name_; }
    AppTextField* codeField() const { return code_; }
    AppTextField* notesField() const { return notes_; }
    ToggleTextButton* activeButton() const { return active_; }
    ToggleTextButton* pinnedButton() const { return pinned_; }
    QPushButton* addStudentButton() const { return addOne_; }
    QPushButton* importFileButton() const { return importFile_; }
    QPushButton* pasteListButton() const { return pasteList_; }
    PendingStudentListView* pendingList() const { return pendingList_; }
    QWidget* pendingCard() const;
    // The app bar buttons as last registered.
    const QString& appliedSignature() const { return appBar_->appliedSignature(); }

    // What the app bar buttons run.
    void createClass();
    void cancel();
    void addOneStudent();
    void pasteList();
    void importFile();
    void editStudent(int row);

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildForm();
    QWidget* buildPendingCard();
    void showState();
    void retranslate();
    void syncAppBar();
    ShellAppBarActions appBarActions();

    std::unique_ptr<ClassCreateController> controller_;
    ClassCreateScreenSeams seams_;
    AppTextField* name_;
    AppTextField* code_;
    AppTextField* notes_;
    QLabel* colorCaption_;
    AppColorPickerField* color_;
    ToggleTextButton* active_;
    ToggleTextButton* pinned_;
    QPushButton* addOne_;
    QPushButton* importFile_;
    QPushButton* pasteList_;
    ContentCard* pendingCard_;
    QLabel* pendingTitle_;
    QLabel* pendingCount_;
    PendingStudentListView* pendingList_;
    DeferredAppBarActions* appBar_;
};

}  // namespace sk
