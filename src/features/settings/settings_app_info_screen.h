#pragma once

#include "application/update/package_info.h"
#include "state/notifications/app_notification_service.h"
#include "ui/router/page_back_handler.h"

#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;

namespace sk {

class AppInfoHeaderCard;
class AppRouter;
class AppUpdateSources;
class DesktopSeam;
class SettingsTileButton;
class UpdateSection;

// The version texts of the app information page, from the package information (none while it is
// not read): the pill's version ("2.1.0" without one), the running version the update card shows
// ("<version>+<build>", no "+" without a build number) and the build number ("212" without one).
struct AppInfoVersionTexts {
    QString versionLabel;
    QString currentVersion;
    QString buildNumber;

    bool operator==(const AppInfoVersionTexts&) const = default;
};
AppInfoVersionTexts appInfoVersionTexts(const std::optional<PackageInfo>& info);

// What the app information page is given; all but the sources outlive it.
struct SettingsAppInfoSeams {
    std::optional<PackageInfo> packageInfo;
    std::unique_ptr<AppUpdateSources> updates;
    DesktopSeam& desktop;
    AppNotificationService notifications;
    AppRouter& router;
};

// The app information page ("/settings/app-info"): who made the program and which version runs,
// the update card, the privacy policy, terms of service and licences, the support channels (the
// help centre and Telegram in the browser, a bug report, feedback and a plain mail to support,
// each composed as a mail for the teacher's mail program), and the build facts. Links open
// through the desktop; one the desktop cannot open is a warning while the page shows. A back
// request goes back, to "/settings/general" when there is nothing to go back to.
class SettingsAppInfoScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    explicit SettingsAppInfoScreen(SettingsAppInfoSeams seams, QWidget* parent = nullptr);
    ~SettingsAppInfoScreen() override;

    AppInfoHeaderCard* headerCard() const { return header_; }
    UpdateSection* updateSection() const { return updates_; }
    // The rows in page order: the three legal rows, then the six support rows.
    const QList<SettingsTileButton*>& rows() const { return rows_; }
    // The developer card's labels and values, in order.
    QList<QPair<QString, QString>> developerFacts() const;
    QLabel* footer() const { return footer_; }

    void handleBackRequest() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void openUri(const QUrl& address);
    void composeSupportEmail(const QString& subject, const QString& body = {});
    void showFeedbackDialog();
    void showBugReportDialog();
    void retranslate();

    AppInfoVersionTexts versions_;
    std::unique_ptr<AppUpdateSources> sources_;
    DesktopSeam& desktop_;
    AppNotificationService notifications_;
    AppRouter& router_;
    AppInfoHeaderCard* header_;
    UpdateSection* updates_;
    QList<SettingsTileButton*> rows_;
    QLabel* supportHeading_;
    QLabel* developerHeading_;
    QList<QPair<QLabel*, QLabel*>> facts_;
    QLabel* footer_;
};

}  // namespace sk
