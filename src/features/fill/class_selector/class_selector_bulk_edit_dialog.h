#pragma once

#include "features/fill/class_selector/cells/class_selector_cell.h"
#include "features/fill/class_selector/class_selector_bulk_edit.h"

#include <QDialog>
#include <QString>

#include <optional>

class QPushButton;

namespace sk {

class ClassSelectorCellWidget;

// How the bulk edit speaks of its rows: students in a class selector, list items in a fields list.
struct ClassSelectorBulkWording {
    QString title;           // Set "Score" for all students
    QString entriesLine;     // This will update 3 student entries at once.
    QString question;        // There are students with answers already
    QString onlyUnanswered;  // Only Apply To Unanswered Students
    QString overwriteAll;    // Overwrite All Students' Answers

    static ClassSelectorBulkWording forStudents(const QString& label, int count);
};

// What the bulk edit's dialog closed with; none when it was dismissed.
enum class ClassSelectorBulkEditOutcome { cancel, clear, apply };

// The bulk edit of an answer column: titled as the wording says (`Set "<label>" for all
// students`), the line that says how many entries it will update, the answer cell of
// the slot type starting on `start`, and "Cancel", "Clear" and the filled "Apply", which Enter
// presses. Escape dismisses it. runModal answers: QDialog::Rejected for Cancel or a dismissal,
// QDialog::Accepted for Apply, clearResult for Clear.
class ClassSelectorBulkEditDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int clearResult = 2;

    // `environment` must outlive the dialog.
    ClassSelectorBulkEditDialog(const ClassSelectorBulkWording& wording, SharedClassSelectorCell cell, Json start,
                                const ClassSelectorCellEnvironment& environment, QWidget* parent = nullptr);

    // The value being prepared: the start, then what the cell reported last.
    const Json& value() const;
    ClassSelectorCellWidget& cell() const { return *cell_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* applyButton() const { return apply_; }

    static std::optional<ClassSelectorBulkEditOutcome> outcomeOf(int result);

private:
    ClassSelectorCellWidget* cell_;
    QPushButton* cancel_;
    QPushButton* clear_;
    QPushButton* apply_;
};

// The question "Apply" asks when some of the rows have answered, in the wording's words: "Only
// Apply To Unanswered Students" (a text button) or the filled "Overwrite All Students' Answers", which Enter presses;
// Escape dismisses it. runModal answers QDialog::Accepted to overwrite all, onlyUnansweredResult
// for the unanswered only, QDialog::Rejected when dismissed.
class ClassSelectorBulkApplyModeDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int onlyUnansweredResult = 2;

    explicit ClassSelectorBulkApplyModeDialog(const ClassSelectorBulkWording& wording, QWidget* parent = nullptr);

    QPushButton* onlyUnansweredButton() const { return onlyUnanswered_; }
    QPushButton* overwriteAllButton() const { return overwriteAll_; }

    static std::optional<ClassSelectorBulkApplyMode> modeOf(int result);

private:
    QPushButton* onlyUnanswered_;
    QPushButton* overwriteAll_;
};

}  // namespace sk
