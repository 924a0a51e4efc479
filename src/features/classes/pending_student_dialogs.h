#pragma once

#include "application/import/pending_student.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class Clock;
class PendingStudentForm;

// "Add 1 Student": one student typed by hand, for the class scope at the roster position. "Add"
// with a blank name shows "Student name is required" and stays open.
class AddSingleStudentDialog final : public QDialog {
    Q_OBJECT
public:
    AddSingleStudentDialog(std::optional<QString> classScopeId, std::int64_t rosterPosition, const Clock& clock,
                           QWidget* parent = nullptr);

    // The student once "Add" accepted the dialog.
    const std::optional<PendingStudent>& result() const { return result_; }
    PendingStudentForm* form() const { return form_; }
    QPushButton* addButton() const { return add_; }

private:
    PendingStudentForm* form_;
    QPushButton* add_;
    PendingStudent seed_;
    std::optional<PendingStudent> result_;
};

// "Edit": a pending student's fields, with a preview circle of its colour and initial that follows
// the name and colour; "Save" returns the changed copy (an emptied code or "Default" clears them).
class EditPendingStudentDialog final : public QDialog {
    Q_OBJECT
public:
    explicit EditPendingStudentDialog(PendingStudent student, QWidget* parent = nullptr);

    const std::optional<PendingStudent>& result() const { return result_; }
    PendingStudentForm* form() const { return form_; }
    QPushButton* saveButton() const { return save_; }
    // The preview's colour and letter now.
    QColor previewColor() const;
    QString previewLetter() const;

private:
    void showPreview();

    PendingStudent student_;
    PendingStudentForm* form_;
    QLabel* preview_;
    QPushButton* save_;
    std::optional<PendingStudent> result_;
};

}  // namespace sk
