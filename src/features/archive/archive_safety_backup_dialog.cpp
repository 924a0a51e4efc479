/*
 * Asks, before a restore, whether to make a safety backup first, and gives each way out its own
 * result code. The constructor lays out the texts and buttons and ties the buttons to those codes.
 * The static decisionOf turns the finished dialog's code back into a decision, so the two must
 * agree on the constants below.
 */
#include "features/archive/archive_safety_backup_dialog.h"

#include "features/archive/archive_import_texts.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/button_role.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace sk {
namespace {

// QDialog itself uses 0 for Rejected and 1 for Accepted, so the dialog's own codes start at 2 and
// can't be mistaken for either.
constexpr int kContinueWithoutBackup = 2;
constexpr int kCreateBackup = 3;

}  // namespace

ArchiveSafetyBackupDialog::ArchiveSafetyBackupDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setWindowTitle(ArchiveImportTexts::safetyTitle());
    auto* layout = dialogColumn(*this, 16);
    layout->addWidget(dialogText(ArchiveImportTexts::safetyTitle(), DialogTextStyle::title, this));
    auto* message = dialogText(ArchiveImportTexts::safetyMessage(), DialogTextStyle::body, this);
    message->setMinimumWidth(420);
    layout->addWidget(message);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    cancel_ = new QPushButton(ArchiveImportTexts::cancel(), this);
    applyButtonRole(*cancel_, ButtonRole::text);
    continue_ = new QPushButton(ArchiveImportTexts::continueWithoutBackup(), this);
    applyButtonRole(*continue_, ButtonRole::outlined);
    backup_ = new QPushButton(ArchiveImportTexts::createSafetyBackup(), this);
    applyButtonRole(*backup_, ButtonRole::filled);
    backup_->setDefault(true);
    for (QPushButton* button : {cancel_, continue_, backup_}) row->addWidget(button);
    layout->addLayout(row);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(continue_, &QPushButton::clicked, this, [this] { done(kContinueWithoutBackup); });
    connect(backup_, &QPushButton::clicked, this, [this] { done(kCreateBackup); });
}

PreRestoreDecision ArchiveSafetyBackupDialog::decisionOf(int resultCode) {
    switch (resultCode) {
        case kContinueWithoutBackup:
            return PreRestoreDecision::continueWithoutBackup;
        case kCreateBackup:
            return PreRestoreDecision::createBackup;
        // Rejected (0) ends here, and so would Accepted (1): unless one of the other two buttons
        // was pressed, the answer is cancel.
        default:
            return PreRestoreDecision::cancel;
    }
}

}  // namespace sk
