#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace sk {

class AppColorPickerField;
class AppTextField;
class EditModePanelController;
class ToggleTextButton;

// What the panel's student actions follow of the students tab.
struct EditModePanelSelection {
    int selected = 0;
    int students = 0;
    bool busy = false;      // deleting, saving or setting students active: no sort, no status change
    bool deleting = false;  // no second delete
    bool operator==(const EditModePanelSelection&) const = default;
};

// The top of a students tab in edit mode, in a content card: the class's name and code fields,
// its colour, "Active" and "Pinned" (all kept by the controller until the session is saved), and
// the "Student Actions": "Sort students", "Select All" / "Deselect All", "Set Active", "Set
// Inactive" and "Delete Selected", which it only asks for. While the class loads it shows a
// placeholder of itself.
class EditModePanel final : public QWidget {
    Q_OBJECT
public:
    // `controller` must outlive the panel.
    explicit EditModePanel(EditModePanelController& controller, QWidget* parent = nullptr);

    void showSelection(const EditModePanelSelection& selection);

    AppTextField* nameField() const { return name_; }
    AppTextField* codeField() const { return code_; }
    AppColorPickerField* colorField() const { return color_; }
    ToggleTextButton* activeButton() const { return active_; }
    ToggleTextButton* pinnedButton() const { return pinned_; }
    QLabel* selectedChip() const { return selectedChip_; }
    QPushButton* sortButton() const { return sort_; }
    QPushButton* selectButton() const { return select_; }
    QPushButton* setActiveButton() const { return setActive_; }
    QPushButton* setInactiveButton() const { return setInactive_; }
    QPushButton* deleteButton() const { return delete_; }
    bool showsPlaceholder() const;

signals:
    void sortRequested();
    void selectAllRequested();
    void clearSelectionRequested();
    void setActiveRequested(bool active);
    void deleteRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildFields();
    QWidget* buildActions();
    void showState();
    void retranslate();

    EditModePanelController& controller_;
    EditModePanelSelection selection_;
    QStackedWidget* pages_;
    QWidget* loaded_;
    QWidget* placeholder_ = nullptr;
    QLabel* selectedChip_;
    AppTextField* name_;
    AppTextField* code_;
    QLabel* colorCaption_;
    AppColorPickerField* color_;
    ToggleTextButton* active_;
    ToggleTextButton* pinned_;
    QLabel* actionsHeading_;
    QPushButton* sort_;
    QPushButton* select_;
    QPushButton* setActive_;
    QPushButton* setInactive_;
    QPushButton* delete_;
};

}  // namespace sk
