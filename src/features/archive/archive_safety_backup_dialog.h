#pragma once

#include "features/archive/archive_import_controller.h"

#include <QDialog>

class QPushButton;

namespace sk {

// "Create Safety Backup First?" before a full backup is restored: Cancel, Continue Without Backup
// or Create Safety Backup (the default). Escape or the window's close button is Cancel.
class ArchiveSafetyBackupDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ArchiveSafetyBackupDialog(QWidget* parent = nullptr);

    // The answer a result code of this dialog stands for; any code it never gives is `cancel`.
    static PreRestoreDecision decisionOf(int resultCode);

    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* backupButton() const { return backup_; }

private:
    QPushButton* cancel_;
    QPushButton* continue_;
    QPushButton* backup_;
};

}  // namespace sk
