#pragma once

#include "application/update/app_update_status.h"
#include "state/notifications/app_notification_service.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QProgressBar;
class QPushButton;

namespace sk {

class AppUpdateSources;
class DesktopSeam;
class FlowLayout;

// The message of a check the teacher asked for, by what the check found.
QString manualUpdateCheckMessage(const AppUpdateStatus& status);

// The update card of the app information page: the heading and what the check does, "Check Now"
// (one check at a time; "Checking..." while it runs), the outcome of the shared update check
// (a bar while it loads, its error, or the status panel: headline, detail, the latest version,
// the package size, the install note, the release notes, the install's message and progress,
// and the download buttons), and the running version. "Download and Install" downloads and
// verifies the package through the install controller and shows it in the file manager; the
// download link opens in the browser only when it is https. Every outcome is a notification,
// shown only while the card lives. The sources must outlive the card.
class UpdateSection final : public QWidget {
    Q_OBJECT
public:
    UpdateSection(QString currentVersion, AppUpdateSources& sources, AppNotificationService notifications,
                  DesktopSeam& desktop, QWidget* parent = nullptr);

    QPushButton* checkButton() const { return check_; }
    QProgressBar* loadingBar() const { return loading_; }
    QLabel* errorText() const { return error_; }
    QWidget* statusPanel() const { return panel_; }
    QLabel* headline() const { return headline_; }
    QLabel* detail() const { return detail_; }
    QProgressBar* installBar() const { return installBar_; }
    // "Download and Install" or "Download Update"; "Open Download Link" beside an installable one.
    QPushButton* downloadButton() const { return download_; }
    QPushButton* linkButton() const { return link_; }
    // The texts of the status panel's lines that show, top to bottom.
    QStringList shownPanelLines() const;

    void checkNow();

protected:
    void changeEvent(QEvent* event) override;

private:
    QCoro::Task<> runCheck();
    QCoro::Task<> downloadAndInstall(AppUpdateStatus status);
    void openDownload(const QString& address);
    void pressDownload();
    void retranslate();
    void showState();
    void showStatus(const AppUpdateStatus& status);
    void showInstallState(const AppUpdateStatus& status);

    QString currentVersion_;
    AppUpdateSources& sources_;
    AppNotificationService notifications_;
    DesktopSeam& desktop_;
    QLabel* heading_;
    QLabel* about_;
    QPushButton* check_;
    QProgressBar* loading_;
    QLabel* error_;
    QWidget* panel_;
    QLabel* headline_;
    QLabel* detail_;
    QLabel* latest_;
    QLabel* size_;
    QLabel* installNote_;
    QLabel* notes_;
    QLabel* phase_;
    QProgressBar* installBar_;
    QWidget* buttons_;
    QPushButton* download_;
    QPushButton* link_;
    QLabel* current_;
};

}  // namespace sk
