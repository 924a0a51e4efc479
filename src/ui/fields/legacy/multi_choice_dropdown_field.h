#pragma once

#include <QDialog>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QPushButton;

namespace sk {

class DesktopSeam;
class OutlinedValueBox;

// The dialog of a multi-choice dropdown: one checkbox row per choice in a scrolling list 420
// wide, ticked for the choices of the working set, which starts as the selection. Ticking adds a
// choice at the end of the set, unticking takes it out. "Cancel" (and Escape) closes without a
// result, "Clear" with an empty list and "Save" (Enter) with the set in its order.
class MultiChoiceDialog final : public QDialog {
    Q_OBJECT
public:
    MultiChoiceDialog(const QString& title, const QStringList& choices, QStringList selected,
                      const std::function<QString(const QString&)>& labelOf, QWidget* parent = nullptr);

    // What the dialog closed with; none for Cancel or a dismissal.
    std::optional<QStringList> result() const { return result_; }
    const QStringList& workingSet() const { return working_; }
    const std::vector<QCheckBox*>& rows() const { return rows_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* saveButton() const { return save_; }

private:
    QStringList choices_;
    QStringList working_;
    std::optional<QStringList> result_;
    std::vector<QCheckBox*> rows_;
    QPushButton* cancel_;
    QPushButton* clear_;
    QPushButton* save_;
};

// The face of a multi-choice dropdown: an outlined box with a drop-down arrow showing the selected
// labels joined with `separator`, else the hint, else "Not filled". A click or the keyboard opens
// the dialog through the desktop; a list it closes with (an empty one too) goes to `onChanged`.
class MultiChoiceDropdownField final : public QWidget {
    Q_OBJECT
public:
    struct Setup {
        QString title;
        QStringList choices;
        QStringList selected;
        QString hint;  // empty: none
        QString separator;
        std::function<QString(const QString&)> labelOf;
        std::function<void(const QStringList&)> onChanged;
    };

    MultiChoiceDropdownField(Setup setup, DesktopSeam& desktop, QWidget* parent = nullptr);

    void setSetup(Setup setup);
    OutlinedValueBox* box() const { return box_; }
    void open();

private:
    void refresh();

    Setup setup_;
    DesktopSeam& desktop_;
    OutlinedValueBox* box_;
};

}  // namespace sk
