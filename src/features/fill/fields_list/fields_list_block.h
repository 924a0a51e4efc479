#pragma once

#include "features/fill/fields_list/fields_list_block_controller.h"

#include <QWidget>

#include <memory>

class QToolButton;

namespace sk {

class ClassSelectorStudentTableModel;
class ClassSelectorStudentTableView;
class ElidedTextLabel;
class FieldsListOpenRows;
struct FieldInputEnvironment;

// The card of a fields list field wherever it shows: its number, title and More Info, then the
// list's rows as the rows of the class selector's student table (the row number, the label, the
// answer cell of the slot type), so every key of that table works here too (arrows, Tab, Enter,
// typing, Space, F4, copy and paste of the answer column). The answer heading opens the bulk edit
// for all the list items (not in the locked mode). Enter or Space on a label opens or closes the
// row's note, where rows take notes.
//
// In the builder modes the rows themselves are edited: "Add row" (or Insert in the table) adds
// "List Item " and the next number, "Edit row label" (or F2 on a label) opens the label's editor
// under the row, "Remove row" (or Delete on a label) removes the current row and is off while only
// one is left. What the block decides is its controller's; see FieldsListBlockController.
class FieldsListBlock final : public QWidget {
    Q_OBJECT
public:
    // `environment` must outlive the block. A controller kept by the host (the builder's, across
    // the rebuilds its own row edits cause) may be handed in; else the block makes its own.
    FieldsListBlock(std::shared_ptr<FieldsListBlockController> controller, const FieldInputEnvironment& environment,
                    QWidget* parent = nullptr);
    FieldsListBlock(FieldsListBlockInputs inputs, FieldsListBlockCallbacks callbacks,
                    const FieldInputEnvironment& environment, QWidget* parent = nullptr);
    ~FieldsListBlock() override;

    void setInputs(FieldsListBlockInputs inputs) { controller_->setInputs(std::move(inputs)); }

    FieldsListBlockController& controller() const { return *controller_; }
    ClassSelectorStudentTableModel& tableModel() const { return *model_; }
    ClassSelectorStudentTableView* table() const { return table_; }
    FieldsListOpenRows& openRows() const { return *openRows_; }
    QToolButton* addRowButton() const { return addRow_; }
    QToolButton* editRowButton() const { return editRow_; }
    QToolButton* removeRowButton() const { return removeRow_; }

    // The row the row buttons work on: the table's current row, else the first.
    QString currentItemId() const;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void refresh();
    void refreshColumns();
    void retranslate();
    void openBulkEdit(int answerColumn);
    void addRow();
    void editCurrentRow();
    void removeCurrentRow();
    void focusRow(const QString& itemId);
    void takeFocusRequestSoon();

    std::shared_ptr<FieldsListBlockController> controller_;
    const FieldInputEnvironment& environment_;
    ClassSelectorStudentTableModel* model_ = nullptr;
    FieldsListOpenRows* openRows_ = nullptr;
    ClassSelectorStudentTableView* table_ = nullptr;
    ElidedTextLabel* title_ = nullptr;
    QWidget* rowButtons_ = nullptr;
    QToolButton* addRow_ = nullptr;
    QToolButton* editRow_ = nullptr;
    QToolButton* removeRow_ = nullptr;
    Json columnsFrom_;  // the options the columns were made from
};

}  // namespace sk
