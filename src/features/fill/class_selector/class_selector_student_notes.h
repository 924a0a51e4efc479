#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace sk {

class ClassSelectorBlockController;
class ClassSelectorNoteImages;
class ClassSelectorStudentNoteRow;
class ClassSelectorStudentTableModel;
struct FieldInputEnvironment;

// The notes of a class selector block's students, as the student table shows them: a student's
// note row is made when the row first opens and kept for as long as the block lives (a student
// who leaves the class keeps it, so a half-typed note is never lost). Each shows the student's
// note as the block's controller reads it and writes the teacher's edits through it, with the
// note's images when the configuration takes them (and the block knows the record they belong to
// and its field id).
class ClassSelectorStudentNotes final : public QObject {
    Q_OBJECT
public:
    // `environment` must outlive it.
    ClassSelectorStudentNotes(ClassSelectorBlockController& controller, ClassSelectorStudentTableModel& model,
                              const FieldInputEnvironment& environment, QObject* parent = nullptr);
    ~ClassSelectorStudentNotes() override;

    // The note row a table row shows, brought up to date; none while it is closed, or when the
    // block takes no notes. The table takes it in.
    QWidget* openRow(int row);
    // Once this student's note shows, the focus goes into its field.
    void focusWhenShown(const QString& studentId);
    ClassSelectorStudentNoteRow* noteOf(const QString& studentId) const;
    ClassSelectorNoteImages* imagesOf(const QString& studentId) const;
    // The student's note has images, stored or being prepared (its note then has content).
    bool hasImages(const QString& studentId) const;

signals:
    // A note's images or their placeholders changed: the marks may have.
    void imagesChanged();
    // A note's stored images changed (added, removed or moved).
    void storedImagesChanged();

private:
    ClassSelectorStudentNoteRow* rowFor(const QString& studentId);
    // The note's image field id, while the configuration takes note images and the block knows
    // where they go; none otherwise.
    std::optional<QString> imageFieldIdOf(const QString& studentId) const;

    ClassSelectorBlockController& controller_;
    ClassSelectorStudentTableModel& model_;
    const FieldInputEnvironment& environment_;
    QHash<QString, QPointer<ClassSelectorNoteImages>> images_;
    QHash<QString, QPointer<ClassSelectorStudentNoteRow>> rows_;
    QString focusPending_;
};

}  // namespace sk
