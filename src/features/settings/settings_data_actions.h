#pragma once

#include "application/archive/archive_package_kind.h"
#include "application/maintenance/local_maintenance_result.h"
#include "state/maintenance/data_change_refresh.h"
#include "state/notifications/app_notification_service.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace sk {

class DataManagementService;
class DesktopSeam;
class LocalAppMaintenanceService;
class OnboardingStateNotifier;
class SectionArchiveService;

// What the data management actions work with; the references must outlive every action started.
struct SettingsDataSeams {
    DataManagementService& data;
    LocalAppMaintenanceService& maintenance;
    SectionArchiveService& archives;
    OnboardingStateNotifier& onboarding;
    AppNotificationService notifications;
    DesktopSeam& desktop;
    std::function<void(const QString& location)> go;
    DataChangeRefresh refreshAfterDataChange;
    // Puts the example class back: none when it is in place, else why it is not.
    std::function<QCoro::Task<std::optional<QString>>()> restoreExampleClass;
    // Ends the session on this device; throws when it cannot.
    std::function<QCoro::Task<void>()> signOut;
    std::function<bool()> signedIn;
    // Signed in, with changes queued here that the account has not received yet.
    std::function<bool()> hasUnsyncedChanges;
    std::function<void()> backupSaved;   // the backup figures read again
    std::function<void()> cacheCleared;  // the storage figures and template catalog read again
    std::function<void()> sessionReset;  // the account and cloud backup list read again
};

// The data management page's actions, each one whole sequence: the typed confirmation, the work
// under a blocking progress dialog, the refresh of whatever showed the changed data, and, while
// the page that asked is still shown, the navigation and one notification. A page that goes
// mid-action leaves the work and the refresh running; only the page's own steps are skipped. The
// page passes itself as `page` (the dialogs' parent and the "still shown" test). Every action
// answers when its whole sequence is over. Main thread only.
class SettingsDataActions : public std::enable_shared_from_this<SettingsDataActions> {
public:
    explicit SettingsDataActions(SettingsDataSeams seams) : seams_(std::move(seams)) {}

    QCoro::Task<> exportFullBackup(QPointer<QWidget> page);
    // For forms, classes, groups, records and profile.
    QCoro::Task<> deleteSection(ArchivePackageKind kind, QPointer<QWidget> page);
    QCoro::Task<> clearCache(QPointer<QWidget> page);
    QCoro::Task<> deleteAllData(QPointer<QWidget> page);
    QCoro::Task<> deleteAllAndResetAll(QPointer<QWidget> page);

private:
    struct ResetOutcome;
    bool confirmKeyword(QWidget* page, const QString& message, const QString& title);
    bool confirmSteps(QWidget* page, const QString& title, const std::array<QString, 3>& steps);
    QString unsyncedNote() const;
    // Deletes everything and puts the example class back; throws with the sentence of what failed.
    QCoro::Task<LocalMaintenanceResult> deleteAllLocalData();
    QCoro::Task<ResetOutcome> performDeleteAllAndResetAll();

    SettingsDataSeams seams_;
};

}  // namespace sk
