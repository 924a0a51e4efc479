#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

class DesktopSeam;
class ListEditController;

// The row shown while a list is in edit mode: "Cancel" (asks "Discard changes?" when the draft
// is dirty), the title "Edit Mode" and "Save", enabled once the draft differs; both disabled
// while a save runs. Escape cancels and the standard Save shortcut saves while it is shown.
class ListEditToolbar final : public QWidget {
    Q_OBJECT
public:
    // Both must outlive the toolbar.
    ListEditToolbar(ListEditController& controller, DesktopSeam& desktop, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* saveButton() const { return save_; }
    QLabel* title() const { return title_; }

    void save();
    void cancel();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void retranslate();

    ListEditController& controller_;
    DesktopSeam& desktop_;
    QPushButton* cancel_;
    QLabel* title_;
    QPushButton* save_;
};

}  // namespace sk
