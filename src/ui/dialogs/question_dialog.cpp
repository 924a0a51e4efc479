/*
 * Builds a modal yes-or-no box from the caller's texts and turns its outcome into a bool. All
 * layout happens in the constructor; the confirm click ends in accept(), and askQuestion reads
 * nothing but that result code.
 */
#include "ui/dialogs/question_dialog.h"

#include "ui/dialogs/dialog_parts.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

QuestionDialog::QuestionDialog(const QuestionDialogTexts& texts, QWidget* parent) : QDialog(parent) {
    setModal(true);
    setWindowTitle(texts.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(dialogText(texts.title, DialogTextStyle::title, this));
    QLabel* message = dialogText(texts.message, DialogTextStyle::body, this);
    message->setMinimumWidth(320);
    layout->addWidget(message);
    // An empty note adds no widget at all, so no extra 16 px of spacing opens between message and
    // foot.
    if (!texts.note.isEmpty()) layout->addWidget(dialogText(texts.note, DialogTextStyle::error, this));
    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    confirm_ = foot.confirm;
    cancel_->setText(texts.cancelLabel);
    confirm_->setText(texts.confirmLabel);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(foot.row);
}

bool askQuestion(QWidget* parent, const QuestionDialogTexts& texts) {
    QuestionDialog dialog(texts, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace sk
