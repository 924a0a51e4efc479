#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

namespace sk {

class AppTextField;

// "Edit Notes": the student's notes in a field of four to six lines. "Save" hands the text to
// `save` and closes only when that stored it; "Cancel" and Escape close without a word.
class StudentNotesDialog final : public QDialog {
    Q_OBJECT
public:
    StudentNotesDialog(const QString& notes, std::function<bool(const QString& typed)> save, QWidget* parent = nullptr);

    AppTextField* notesField() const { return notes_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    std::function<bool(const QString&)> store_;
    AppTextField* notes_;
    QPushButton* cancel_;
    QPushButton* save_;
};

}  // namespace sk
