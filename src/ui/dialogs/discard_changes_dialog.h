#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace sk {

class DesktopSeam;

// "Discard changes?": the question a page with unsaved edits asks before they are lost.
// "Cancel" (and Escape) answers no and keeps the edits; "Discard Changes", filled in the error
// colour, answers yes. Cancel is the default, so Enter keeps the edits too.
class DiscardChangesDialog final : public QDialog {
    Q_OBJECT
public:
    explicit DiscardChangesDialog(QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* discardButton() const { return discard_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* title_;
    QLabel* message_;
    QPushButton* cancel_;
    QPushButton* discard_;
};

// Asks through the desktop seam; true only when the teacher chose "Discard Changes".
bool askDiscardChanges(DesktopSeam& desktop, QWidget* parent);

}  // namespace sk
