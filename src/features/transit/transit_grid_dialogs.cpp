/*
 * Builds the modal questions of the transit grid and hands each to the caller unshown, with its
 * answer left in the dialog's result code. The returned pointer owns the dialog even when a parent
 * is given, so it must be released before that parent is destroyed, because a QObject deletes its
 * children. Dialogs with more than two outcomes end through done() with their own constants.
 */
#include "features/transit/transit_grid_dialogs.h"

#include "features/transit/transit_bulk_edit_texts.h"
#include "features/transit/transit_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/button_role.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

std::unique_ptr<QuestionDialog> calculateTpQuestion(QWidget* parent) {
    return std::make_unique<QuestionDialog>(QuestionDialogTexts{TransitTexts::calculateTpTitle(),
                                                                TransitTexts::calculateTpMessage(), TransitTexts::cancel(),
                                                                TransitTexts::confirm()},
                                            parent);
}

std::unique_ptr<QDialog> tpAutoFillModeDialog(QWidget* parent) {
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setModal(true);
    dialog->setWindowTitle(TransitTexts::existingTpTitle());
    QVBoxLayout* layout = dialogColumn(*dialog, 16);
    layout->addWidget(dialogText(TransitTexts::existingTpTitle(), DialogTextStyle::title, dialog.get()));
    QLabel* message = dialogText(TransitTexts::existingTpMessage(), DialogTextStyle::body, dialog.get());
    message->setMinimumWidth(360);
    layout->addWidget(message);
    const DialogFootButtons foot = dialogFootButtons(*dialog);
    foot.cancel->setText(TransitTexts::cancel());
    auto* onlyEmpty = new QPushButton(TransitTexts::onlyFillEmpty(), dialog.get());
    onlyEmpty->setFlat(true);
    // Inserting at the confirm button's position puts this choice directly before it in the row.
    foot.row->insertWidget(foot.row->indexOf(foot.confirm), onlyEmpty);
    foot.confirm->setText(TransitTexts::fillAndReplaceAll());
    // The handlers outlive this function, so they capture the plain pointer; the local unique_ptr
    // is moved out on return.
    QDialog* self = dialog.get();
    QObject::connect(onlyEmpty, &QPushButton::clicked, self, [self] { self->done(kOnlyFillEmpty); });
    // This code is 2, while kOnlyFillEmpty equals QDialog::Accepted (1). Callers must compare the
    // result with the constants, since a test for Accepted would miss this answer.
    QObject::connect(foot.confirm, &QPushButton::clicked, self, [self] { self->done(kFillAndReplaceAll); });
    layout->addLayout(foot.row);
    return dialog;
}

std::unique_ptr<QuestionDialog> deleteSubtopicsQuestion(const QStringList& lines, QWidget* parent) {
    // Only the title follows the language.
    auto dialog = std::make_unique<QuestionDialog>(
        QuestionDialogTexts{TransitTexts::deleteSubtopic(), lines.join(QLatin1Char('\n')), TransitTexts::cancel(),
                            QStringLiteral("Confirm")},
        parent);
    dialog->confirmButton()->setDefault(false);
    // An auto-default button becomes the default as soon as it gets the focus, so clearing the
    // default flag alone would not keep Enter away from the deletion.
    dialog->confirmButton()->setAutoDefault(false);
    dialog->cancelButton()->setDefault(true);
    return dialog;
}

std::unique_ptr<QuestionDialog> bulkColumnEditsQuestion(const QStringList& labels, QWidget* parent) {
    // Two labels give four lines: the lead, two bullets and the closing. An empty list still gives
    // the lead and the closing.
    QStringList lines = {TransitBulkEditTexts::confirmLead()};
    for (const QString& label : labels) lines.append(QStringLiteral("• ") + label);
    lines.append(TransitBulkEditTexts::confirmClosing());
    return std::make_unique<QuestionDialog>(QuestionDialogTexts{TransitTexts::confirm(), lines.join(QLatin1Char('\n')),
                                                                TransitTexts::cancel(), TransitTexts::confirm()},
                                            parent);
}

std::unique_ptr<QDialog> subtopicOptionsDialog(const QString& label, QWidget* parent) {
    auto dialog = std::make_unique<QDialog>(parent);
    dialog->setModal(true);
    dialog->setWindowTitle(label);
    QVBoxLayout* layout = dialogColumn(*dialog, 8);
    layout->addWidget(dialogText(label, DialogTextStyle::title, dialog.get()));
    QDialog* self = dialog.get();
    // Captures by reference because it runs only inside this function; the click handler outlives
    // it and therefore copies self and answer.
    const auto option = [&](const QString& text, int answer, ButtonRole role) {
        auto* button = new QPushButton(text, self);
        applyButtonRole(*button, role);
        QObject::connect(button, &QPushButton::clicked, self, [self, answer] { self->done(answer); });
        layout->addWidget(button, 0, Qt::AlignLeft);
        return button;
    };
    // Focus starts on renaming, so a key pressed at once does not choose the deletion. Escape
    // rejects the dialog, which gives 0.
    option(TransitTexts::editSubtopicLabel(), kRenameSubtopic, ButtonRole::text)->setFocus();
    option(TransitTexts::deleteSubtopic(), kDeleteSubtopic, ButtonRole::dangerText);
    return dialog;
}

}  // namespace sk
