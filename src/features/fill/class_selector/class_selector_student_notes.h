#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace sk {

class ClassSelectorBlockController;
class ClassSelectorStudentNoteRow;
class ClassSelectorStudentTableModel;

// The notes of a class selector block's students, as the student table shows them: a student's
// note row is made when the row first opens and kept for as long as the block lives (a student
// who leaves the class keeps it, so a half-typed note is never lost). Each shows the student's
// note as the block's controller reads it and writes the teacher's edits through it.
class ClassSelectorStudentNotes final : public QObject {
    Q_OBJECT
public:
    ClassSelectorStudentNotes(ClassSelectorBlockController& controller, ClassSelectorStudentTableModel& model,
                              QObject* parent = nullptr);
    ~ClassSelectorStudentNotes() override;

    // The note row a table row shows, brought up to date; none while it is closed, or when the
    // block takes no notes. The table takes it in.
    QWidget* openRow(int row);
    // Once this student's note shows, the focus goes into its field.
    void focusWhenShown(const QString& studentId);
    ClassSelectorStudentNoteRow* noteOf(const QString& studentId) const;

private:
    ClassSelectorStudentNoteRow* rowFor(const QString& studentId);

    ClassSelectorBlockController& controller_;
    ClassSelectorStudentTableModel& model_;
    QHash<QString, QPointer<ClassSelectorStudentNoteRow>> rows_;
    QString focusPending_;
};

}  // namespace sk
