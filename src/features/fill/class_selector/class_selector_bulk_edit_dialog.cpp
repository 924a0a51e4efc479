/*
 * Builds the two modal questions of a bulk edit and decodes the number each one closes with. The
 * first holds an answer cell and can be applied, cleared or dismissed; the second asks whether
 * rows that have answers are to be overwritten. Both take their layout and foot buttons from the
 * shared dialog parts, then relabel and rewire them. A caller runs a dialog, hands the result to
 * that dialog's own static decoder, and reads the prepared value while the dialog still exists.
 */
#include "features/fill/class_selector/class_selector_bulk_edit_dialog.h"

#include "features/fill/class_selector/cells/class_selector_cell_widget.h"
#include "features/fill/class_selector/class_selector_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/button_role.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

// Filled by position: the five texts must stay in the order the struct declares its fields. All
// are strings, so a swapped pair would still compile.
ClassSelectorBulkWording ClassSelectorBulkWording::forStudents(const QString& label, int count) {
    return {ClassSelectorTexts::setForAllStudents(label), ClassSelectorTexts::studentEntriesAtOnce(count),
            ClassSelectorTexts::studentsHaveAnswers(), ClassSelectorTexts::onlyApplyToUnanswered(),
            ClassSelectorTexts::overwriteAllAnswers()};
}

ClassSelectorBulkEditDialog::ClassSelectorBulkEditDialog(const ClassSelectorBulkWording& wording,
                                                         SharedClassSelectorCell cell, Json start,
                                                         const ClassSelectorCellEnvironment& environment, QWidget* parent)
    : QDialog(parent), cell_(new ClassSelectorCellWidget(std::move(cell), std::move(start), environment, this)) {
    setModal(true);
    const QString& title = wording.title;
    setWindowTitle(title);
    QVBoxLayout* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(title, DialogTextStyle::title, this));
    QLabel* entries = dialogText(wording.entriesLine, DialogTextStyle::body, this);
    entries->setFixedWidth(480);
    column->addWidget(entries);
    column->addWidget(cell_);
    // Cancel gets no connection here, unlike Clear and Apply: it relies on the one the foot helper
    // makes.
    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    apply_ = foot.confirm;
    cancel_->setText(ClassSelectorTexts::cancel());
    apply_->setText(ClassSelectorTexts::apply());
    clear_ = new QPushButton(ClassSelectorTexts::clear(), this);
    applyButtonRole(*clear_, ButtonRole::text);
    // A push button in a dialog is auto-default unless told otherwise, so a focused Clear would
    // take Enter from Apply.
    clear_->setAutoDefault(false);
    // Clear takes Apply's place in the row and pushes it along. With Apply at 3, Clear lands at 3,
    // the spacing at 4 and Apply ends at 5.
    const int applyAt = foot.row->indexOf(apply_);
    foot.row->insertWidget(applyAt, clear_);
    foot.row->insertSpacing(applyAt + 1, 8);
    connect(clear_, &QPushButton::clicked, this, [this] { done(clearResult); });
    connect(apply_, &QPushButton::clicked, this, &QDialog::accept);
    column->addLayout(foot.row);
    cell_->setFocus(Qt::OtherFocusReason);
}

const Json& ClassSelectorBulkEditDialog::value() const { return cell_->value(); }

// Cancel and Escape both close with Rejected and so both come out as none.
std::optional<ClassSelectorBulkEditOutcome> ClassSelectorBulkEditDialog::outcomeOf(int result) {
    if (result == QDialog::Accepted) return ClassSelectorBulkEditOutcome::apply;
    if (result == clearResult) return ClassSelectorBulkEditOutcome::clear;
    return std::nullopt;
}

ClassSelectorBulkApplyModeDialog::ClassSelectorBulkApplyModeDialog(const ClassSelectorBulkWording& wording,
                                                                   QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    const QString& title = wording.question;
    setWindowTitle(title);
    QVBoxLayout* column = dialogColumn(*this, 16);
    column->addWidget(dialogText(title, DialogTextStyle::title, this));
    const DialogFootButtons foot = dialogFootButtons(*this);
    onlyUnanswered_ = foot.cancel;
    overwriteAll_ = foot.confirm;
    onlyUnanswered_->setText(wording.onlyUnanswered);
    overwriteAll_->setText(wording.overwriteAll);
    // The text button answers too: only Escape dismisses the question.
    disconnect(onlyUnanswered_, nullptr, this, nullptr);
    // Connected only after the disconnect above, which drops every connection from this button to
    // the dialog and would take this one too.
    connect(onlyUnanswered_, &QPushButton::clicked, this, [this] { done(onlyUnansweredResult); });
    connect(overwriteAll_, &QPushButton::clicked, this, &QDialog::accept);
    column->addLayout(foot.row);
}

// The number 2 means Clear in the other dialog, so a result must go to the decoder of the dialog
// that gave it.
std::optional<ClassSelectorBulkApplyMode> ClassSelectorBulkApplyModeDialog::modeOf(int result) {
    if (result == QDialog::Accepted) return ClassSelectorBulkApplyMode::overwriteAll;
    if (result == onlyUnansweredResult) return ClassSelectorBulkApplyMode::onlyUnanswered;
    return std::nullopt;
}

}  // namespace sk
