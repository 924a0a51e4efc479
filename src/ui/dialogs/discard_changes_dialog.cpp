#include "ui/dialogs/discard_changes_dialog.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

DiscardChangesDialog::DiscardChangesDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    auto* layout = dialogColumn(*this, 0);
    title_ = dialogText({}, DialogTextStyle::title, this);
    layout->addWidget(title_);
    layout->addSpacing(16);
    message_ = dialogText({}, DialogTextStyle::body, this);
    layout->addWidget(message_);
    layout->addSpacing(24);
    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    discard_ = foot.confirm;
    // Losing edits takes a deliberate choice: Enter keeps them.
    discard_->setDefault(false);
    discard_->setAutoDefault(false);
    cancel_->setDefault(true);
    applyButtonRole(*discard_, ButtonRole::danger);
    connect(discard_, &QPushButton::clicked, this, &QDialog::accept);
    layout->addLayout(foot.row);
    setMinimumWidth(380);
    retranslate();
}

void DiscardChangesDialog::retranslate() {
    setWindowTitle(tr("Discard changes?"));
    title_->setText(tr("Discard changes?"));
    message_->setText(tr("You have unsaved edits. Discard them?"));
    cancel_->setText(tr("Cancel"));
    discard_->setText(tr("Discard Changes"));
}

void DiscardChangesDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

bool askDiscardChanges(DesktopSeam& desktop, QWidget* parent) {
    DiscardChangesDialog dialog(parent);
    return desktop.runModal(dialog) == QDialog::Accepted;
}

}  // namespace sk
