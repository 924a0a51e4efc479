#pragma once

#include "features/fill/class_selector/class_selector_preview_controller.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QToolButton;

namespace sk {

class AppTextField;
class ClassSelectorStudentList;
class ClassSelectorStudentNoteRow;
class ClassSelectorStudentTableModel;
class ClassSelectorStudentTableView;
class PlaceholderNoteImageRow;
struct FieldInputEnvironment;

// The read-only views of a records compiler the preview shows when the field compiles saved
// records: the panel over the made-up records, and a student's compiled values under their row.
// Until they are given the preview shows neither.
struct ClassSelectorPreviewCompilerViews {
    std::function<QWidget*(const FormField& field, const QList<Student>& students,
                           const ClassSelectorRecordsCompilerPayload& payload)>
        panel;
    std::function<QWidget*(const QString& studentId, const FormField& field,
                           const ClassSelectorRecordsCompilerPayload& payload)>
        studentValues;
};

// A class selector field as a teacher will fill it, before any class exists: the class selector's
// own student table over five made-up students of "Sample Class", answered, searched, sorted,
// bulk-edited and noted as in the fill, with the picture switch, so every key of that table works
// here too. Nothing is stored. Older two-slot options show a static table of the slots that have
// a type, which takes no input. With an ordinal the preview sits in a card under the field's
// number and title; without, it stands alone.
class ClassSelectorPreview final : public QWidget {
    Q_OBJECT
public:
    // `environment` must outlive the preview. A controller kept by the host (the builder's, across
    // the rebuilds each change of the field causes) may be handed in; else the preview makes its
    // own. The preview shows the controller's field.
    ClassSelectorPreview(std::shared_ptr<ClassSelectorPreviewController> controller, std::optional<int> ordinal,
                         const FieldInputEnvironment& environment, ClassSelectorPreviewCompilerViews compilerViews = {},
                         QWidget* parent = nullptr);
    ClassSelectorPreview(FormField field, std::optional<int> ordinal, const FieldInputEnvironment& environment,
                         QWidget* parent = nullptr);
    ~ClassSelectorPreview() override;

    void setField(FormField field) { controller_->setField(std::move(field)); }

    ClassSelectorPreviewController& controller() const { return *controller_; }
    ClassSelectorStudentTableModel& tableModel() const { return *model_; }
    ClassSelectorStudentTableView* table() const;
    ClassSelectorStudentList* studentList() const { return students_; }
    ClassSelectorStudentTableModel& legacyModel() const { return *legacyModel_; }
    ClassSelectorStudentTableView* legacyTable() const { return legacyTable_; }
    QToolButton* picturesToggle() const { return picturesToggle_; }
    ClassSelectorStudentNoteRow* noteOf(const QString& studentId) const { return notes_.value(studentId); }
    PlaceholderNoteImageRow* imagesOf(const QString& studentId) const { return images_.value(studentId); }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildModern();
    QWidget* buildLegacy();
    void refresh();
    void refreshModern();
    void refreshLegacy();
    void retranslate();
    void openBulkEdit(int answerColumn);
    QWidget* openRow(int row);
    ClassSelectorStudentNoteRow* noteFor(const QString& studentId);

    const FieldInputEnvironment& environment_;
    ClassSelectorPreviewCompilerViews compilerViews_;
    std::shared_ptr<ClassSelectorPreviewController> controller_;
    ClassSelectorStudentTableModel* model_;
    ClassSelectorStudentTableModel* legacyModel_;
    QWidget* modern_ = nullptr;
    QWidget* legacy_ = nullptr;
    QToolButton* picturesToggle_ = nullptr;
    AppTextField* classBox_ = nullptr;
    AppTextField* legacyClassBox_ = nullptr;
    QWidget* compilerSlot_ = nullptr;
    QPointer<QWidget> compilerPanel_;
    QLabel* noteHint_ = nullptr;
    QWidget* imagesLine_ = nullptr;
    QLabel* imagesText_ = nullptr;
    ClassSelectorStudentList* students_ = nullptr;
    ClassSelectorStudentTableView* legacyTable_ = nullptr;
    QHash<QString, ClassSelectorStudentNoteRow*> notes_;
    QHash<QString, PlaceholderNoteImageRow*> images_;
    QHash<QString, QPointer<QWidget>> compiledValues_;
    Json columnsFrom_;
};

}  // namespace sk
