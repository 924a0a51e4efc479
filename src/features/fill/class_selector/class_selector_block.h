#pragma once

#include "features/fill/class_selector/class_selector_block_args.h"
#include "features/fill/class_selector/class_selector_block_controller.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QToolButton;

namespace sk {

class AppAnchorDropdownField;
class ClassSelectorCompiledRecordsSection;
class ClassSelectorCompiledValueRows;
class ClassSelectorNotice;
class ClassSelectorSources;
class ClassSelectorStudentList;
class ClassSelectorStudentNotes;
class ClassSelectorStudentTableModel;
class ClassSelectorStudentTableView;
class ElidedTextLabel;
struct FieldInputEnvironment;

// The card of a form's class selector wherever a form is filled or shown: a header that opens
// and closes the card (its number, title, the chosen class, and the "Broken Link" warning of a
// records compiler that lost its source), the class row (the picker, or the class given), the
// note hint and the students with one answer each, an open student's note under its line. It
// shows its controller's state and forwards what the teacher does; see ClassSelectorBlockArgs for
// its variants and inputs. The host calls fillChanged() after each change of the live fill it was
// given.
class ClassSelectorBlock final : public QWidget {
    Q_OBJECT
public:
    // `environment` and `compiler` must outlive the block; it owns `sources`.
    ClassSelectorBlock(ClassSelectorBlockArgs args, std::unique_ptr<ClassSelectorSources> sources,
                       const FieldInputEnvironment& environment, const ClassSelectorRecordsCompilerService& compiler,
                       QWidget* parent = nullptr);
    ~ClassSelectorBlock() override;

    void setArgs(ClassSelectorBlockArgs args);
    void fillChanged();

    ClassSelectorBlockController& controller() const { return *controller_; }
    ClassSelectorStudentTableModel& tableModel() const { return *model_; }
    ClassSelectorStudentTableView* table() const;
    ClassSelectorStudentList* studentList() const { return students_; }
    ClassSelectorStudentNotes& notes() const { return *notes_; }
    QWidget* header() const { return header_; }
    AppAnchorDropdownField* classPicker() const { return picker_; }
    QToolButton* brokenLinkButton() const { return broken_; }
    QToolButton* studentListToggle() const { return listToggle_; }
    QToolButton* profilePicturesToggle() const { return picturesToggle_; }
    ClassSelectorCompiledRecordsSection* compiledRecords() const { return compiled_; }
    QString summaryText() const;
    bool showsDeletedBadge() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildHeader();
    void buildBody();
    void refresh();
    void refreshHeader();
    void refreshClassRow();
    void refreshStudents();
    // Columns are rebuilt only when the field they come from changes.
    void refreshColumns();
    // The bulk edit of the answer column, over the students the table shows.
    void openBulkEdit(int answerColumn);

    const FieldInputEnvironment& environment_;
    const ClassSelectorRecordsCompilerService& compiler_;
    std::unique_ptr<ClassSelectorSources> sources_;
    std::unique_ptr<ClassSelectorBlockController> controller_;
    ClassSelectorStudentTableModel* model_;
    ClassSelectorStudentNotes* notes_;
    ClassSelectorCompiledValueRows* compiledRows_;
    std::optional<std::pair<std::optional<FormField>, QList<FormField>>> columnsFrom_;

    QWidget* header_ = nullptr;
    QLabel* groupsIcon_ = nullptr;
    ElidedTextLabel* title_ = nullptr;
    ElidedTextLabel* summary_ = nullptr;
    QLabel* deletedBadge_ = nullptr;
    QToolButton* broken_ = nullptr;
    QLabel* arrow_ = nullptr;
    QWidget* divider_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* classesLoading_ = nullptr;
    QLabel* classesError_ = nullptr;
    QWidget* classRow_ = nullptr;
    QToolButton* picturesToggle_ = nullptr;
    QToolButton* listToggle_ = nullptr;
    AppAnchorDropdownField* picker_ = nullptr;
    QString pickerLabel_;  // the texts the picker was given last
    bool pickerRestyled_ = false;
    ClassSelectorNotice* noClasses_ = nullptr;
    QLabel* noteHint_ = nullptr;
    ClassSelectorCompiledRecordsSection* compiled_ = nullptr;
    ClassSelectorStudentList* students_ = nullptr;
};

}  // namespace sk
