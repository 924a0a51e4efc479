/*
 * Builds the dialog's widgets once and wires each button to a result code. The texts are set in
 * retranslate(), which runs at construction and again when the language changes. A click closes
 * the dialog through done() or reject(); opening the folder or starting the e-mail is not done
 * here but left to whoever reads the result.
 */
#include "ui/widgets/platform/share_file_dialog.h"

#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

ShareFileDialog::ShareFileDialog(const QString& fileName, QWidget* parent)
    : QDialog(parent),
      name_(new QLabel(fileName, this)),
      message_(new QLabel(this)),
      openFolder_(new QPushButton(this)),
      email_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
    // The file's name on a line of its own, to be found again in the folder and copied.
    name_->setTextFormat(Qt::PlainText);
    name_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = name_->font();
    bold.setBold(true);
    name_->setFont(bold);
    message_->setWordWrap(true);
    message_->setMinimumWidth(380);
    message_->setTextFormat(Qt::PlainText);
    openFolder_->setDefault(true);
    // done() closes the dialog with the enum value as its result. The values start at 2, so
    // neither is mistaken for QDialog::Rejected (0) or QDialog::Accepted (1).
    connect(openFolder_, &QPushButton::clicked, this, [this] { done(openFolder); });
    connect(email_, &QPushButton::clicked, this, [this] { done(email); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // In the order Tab walks them: the proposed way first.
    buttons->addWidget(openFolder_);
    buttons->addWidget(email_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name_);
    layout->addWidget(message_);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The labels and buttons have no text of their own until this call.
    retranslate();
}

void ShareFileDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void ShareFileDialog::retranslate() {
    setWindowTitle(tr("Share File"));
    message_->setText(
        tr("This file is ready in the share folder. Open the folder to send it, or start an e-mail and "
           "attach it "
           "from there."));
    openFolder_->setText(tr("Open Folder"));
    email_->setText(tr("E-mail"));
    cancel_->setText(tr("Cancel"));
}

}  // namespace sk
