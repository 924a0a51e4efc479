#pragma once

#include "application/update/app_update_status.h"
#include "state/update/app_update_install_controller.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sk {

// The size of an update package as the teacher reads it: "1023 B", "1024.0 KB", "1.0 MB".
QString appUpdatePackageSizeText(std::int64_t bytes);

// The update prompt: a column 420 px wide that scrolls, with the title, the summary, for a
// required update the warning, for an installable one the install note, the current and latest
// versions, the package size, the release notes, and while an install runs its message and
// progress from the controller. The foot holds the dismiss button ("Later", or "Continue Anyway"
// for a required update) and the primary one ("Download and Install", "Download Update" or
// "Close"), which emits primaryPressed(); the caller decides what it does. Every button is
// disabled while an install runs. Escape closes an optional prompt only: a required one closes
// by its dismiss button alone. The lines the prompt shows in English in every language are
// never translated. `controller` must outlive the dialog.
class AppUpdateDialog final : public QDialog {
    Q_OBJECT
public:
    AppUpdateDialog(AppUpdateStatus status, AppUpdateInstallController& controller, QWidget* parent = nullptr);

    const AppUpdateStatus& status() const { return status_; }
    QPushButton* dismissButton() const { return dismiss_; }
    QPushButton* primaryButton() const { return primary_; }
    QProgressBar* progressBar() const { return progress_; }
    // The texts of the lines shown, top to bottom.
    QStringList shownLines() const;

    void reject() override;

signals:
    void primaryPressed();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showInstallState();

    AppUpdateStatus status_;
    AppUpdateInstallController& controller_;
    QList<QLabel*> lines_;
    QLabel* title_;
    QLabel* summary_;
    QLabel* current_;
    QLabel* latest_;
    QLabel* installStatus_;
    QProgressBar* progress_;
    QPushButton* dismiss_;
    QPushButton* primary_;
};

}  // namespace sk
