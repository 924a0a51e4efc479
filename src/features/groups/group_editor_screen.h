#pragma once

#include "features/groups/group_editor_controller.h"
#include "state/shell/deferred_app_bar_actions.h"

#include <QWidget>

#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace sk {

class AppColorPickerField;
class AppNotificationHostController;
class AppTextField;
class DesktopSeam;
class GroupItemListView;
class PanelSources;
class ShellAppBarActionsRegistry;
class ToggleTextButton;

// What the group editor asks of the program; all outlive it.
struct GroupEditorScreenSeams {
    DesktopSeam& desktop;
    ShellAppBarActionsRegistry& appBar;
    AppNotificationHostController& notifications;
};

// "/groups/new" and "/groups/<id>/edit": a group's name, code, description, colour and flags, and
// its items, added one by one, edited in place, reordered by their handles, pasted as a list or
// read from a file; the app bar's "Cancel" and "Create Group" (or "Save"). Every decision is the
// controller's; the screen shows its state, runs the dialogs and, in edit mode, hands it the
// stored group as `sources` deliver it. Keyboard: Ctrl+S or Ctrl+Return saves, Escape cancels.
class GroupEditorScreen final : public QWidget {
    Q_OBJECT
public:
    GroupEditorScreen(std::unique_ptr<GroupEditorController> controller,
                      std::unique_ptr<PanelSources> sources, GroupEditorScreenSeams seams,
                      QWidget* parent = nullptr);
    ~GroupEditorScreen() override;

    GroupEditorController& controller() const { return *controller_; }
    AppTextField* nameField() const { return name_; }
    AppTextField* codeField() const { return code_; }
    AppTextField* descriptionField() const { return description_; }
    ToggleTextButton* activeButton() const { return active_; }
    ToggleTextButton* pinnedButton() const { return pinned_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* importFileButton() const { return importFile_; }
    QPushButton* pasteListButton() const { return pasteList_; }
    GroupItemListView* itemList() const { return items_; }
    QLabel* itemErrorLine() const { return itemError_; }
    // The page shown now: the form, or edit mode's loading, error or not-found page.
    QWidget* currentPage() const;
    QWidget* formPage() const { return formPage_; }
    // The app bar buttons as last registered.
    const QString& appliedSignature() const { return appBar_->appliedSignature(); }

    // What the buttons run.
    void save();
    void cancel();
    void pasteItems();
    void importItems();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildForm();
    QWidget* buildItemsEditor(QWidget* parent);
    void connectInputs();
    void readStored();
    void showState();
    void retranslate();
    void syncAppBar();
    ShellAppBarActions appBarActions();

    std::unique_ptr<GroupEditorController> controller_;
    std::unique_ptr<PanelSources> sources_;
    GroupEditorScreenSeams seams_;
    QStackedWidget* pages_;
    QWidget* formPage_;
    QWidget* loadingPage_;
    QLabel* messagePage_;
    QLabel* heading_;
    AppTextField* name_;
    AppTextField* code_;
    AppTextField* description_;
    QLabel* colorCaption_;
    AppColorPickerField* color_;
    ToggleTextButton* active_;
    ToggleTextButton* pinned_;
    QPushButton* add_;
    QPushButton* importFile_;
    QPushButton* pasteList_;
    QLabel* itemsHeading_;
    QFrame* itemsBox_;
    QStackedWidget* itemsBody_;
    GroupItemListView* items_;
    QLabel* noItems_;
    QLabel* itemsHelp_;
    QLabel* itemError_;
    DeferredAppBarActions* appBar_;
    bool nameFocused_ = false;
};

}  // namespace sk
