#pragma once

#include "features/fill/class_selector/class_selector_preview_controller.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QToolButton;

namespace sk {

class AppTextField;
class ClassSelectorCompiledValuesList;
class ClassSelectorRecordsCompilerPanel;
class ClassSelectorRecordsCompilerService;
class ClassSelectorStudentList;
class ClassSelectorStudentNoteRow;
class ClassSelectorStudentTableModel;
class ClassSelectorStudentTableView;
class PlaceholderNoteImageRow;
struct FieldInputEnvironment;

// A class selector field as a teacher will fill it, before any class exists: the class selector's
// own student table over five made-up students of "Sample Class", answered, searched, sorted,
// bulk-edited and noted as in the fill, with the picture switch, so every key of that table works
// here too. A field that compiles saved records shows the read-only records compiler panel over
// two made-up compiled records, and a student's compiled values under their opened row; the
// compiler's rules serve only to show them. Nothing is stored. Older two-slot options show a
// static table of the slots that have a type, which takes no input. With an ordinal the preview
// sits in a card under the field's number and title; without, it stands alone.
class ClassSelectorPreview final : public QWidget {
    Q_OBJECT
public:
    // `environment` and `compiler` must outlive the preview. A controller kept by the host (the
    // builder's, across the rebuilds each change of the field causes) may be handed in; else the
    // preview makes its own. The preview shows the controller's field.
    ClassSelectorPreview(std::shared_ptr<ClassSelectorPreviewController> controller,
                         std::optional<int> ordinal, const FieldInputEnvironment& environment,
                         const ClassSelectorRecordsCompilerService& compiler, QWidget* parent = nullptr);
    ClassSelectorPreview(FormField field, std::optional<int> ordinal,
                         const FieldInputEnvironment& environment,
                         const ClassSelectorRecordsCompilerService& compiler, QWidget* parent = nullptr);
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
    // None until the field first compiles records; then kept, hidden while it does not.
    ClassSelectorRecordsCompilerPanel* compilerPanel() const { return compilerPanel_; }
    // None until the student's row first opens while the field compiles records.
    ClassSelectorCompiledValuesList* compiledValuesOf(const QString& studentId) const;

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
    const ClassSelectorRecordsCompilerService& compiler_;
    std::shared_ptr<ClassSelectorPreviewController> controller_;
    ClassSelectorStudentTableModel* model_;
    ClassSelectorStudentTableModel* legacyModel_;
    QWidget* modern_ = nullptr;
    QWidget* legacy_ = nullptr;
    QToolButton* picturesToggle_ = nullptr;
    AppTextField* classBox_ = nullptr;
    AppTextField* legacyClassBox_ = nullptr;
    QWidget* compilerSlot_ = nullptr;
    ClassSelectorRecordsCompilerPanel* compilerPanel_ = nullptr;
    QLabel* noteHint_ = nullptr;
    QWidget* imagesLine_ = nullptr;
    QLabel* imagesText_ = nullptr;
    ClassSelectorStudentList* students_ = nullptr;
    ClassSelectorStudentTableView* legacyTable_ = nullptr;
    QHash<QString, ClassSelectorStudentNoteRow*> notes_;
    QHash<QString, PlaceholderNoteImageRow*> images_;
    QHash<QString, QPointer<ClassSelectorCompiledValuesList>> compiledValues_;
    Json columnsFrom_;
};

}  // namespace sk
