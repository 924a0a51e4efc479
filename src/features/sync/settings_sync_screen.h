#pragma once

#include "state/sync/sync_settings_page_controller.h"
#include "ui/router/page_back_handler.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace sk {

class AppRouter;
class LocalSyncSectionView;
class OnlineSyncCard;
class SyncAccessCard;
class SyncLoadingRow;
class SyncStatusChip;

// The sync settings page ("/settings/sync"), one scrolling column: the local sync section (the
// Coming Soon card while local sync is switched off), then the online sync section (a loading
// row while the account loads, the account card while signed out, else the online sync card).
// It shows its controller's state and hands it what the teacher asks for. It never pops itself:
// a back request goes back to "/settings/general".
class SettingsSyncScreen final : public QWidget, public PageBackHandler {
    Q_OBJECT
public:
    // The router must outlive the screen. `localSync` is the Local Sync section while it is
    // switched on; without it the Coming Soon card stands in its place.
    SettingsSyncScreen(std::unique_ptr<SyncSettingsPageController> controller, AppRouter& router,
                       LocalSyncSectionView* localSync = nullptr, QWidget* parent = nullptr);
    ~SettingsSyncScreen() override;

    SyncSettingsPageController& controller() const { return *controller_; }
    QWidget* comingSoonCard() const { return comingSoon_; }
    LocalSyncSectionView* localSyncSection() const { return localSync_; }
    SyncLoadingRow* localLoadingRow() const { return localLoading_; }
    SyncLoadingRow* onlineLoadingRow() const { return onlineLoading_; }
    SyncAccessCard* onlineAccessCard() const { return onlineAccess_; }
    OnlineSyncCard* onlineCard() const { return onlineCard_; }

    void handleBackRequest() override;

private:
    void showState();
    // Runs an intent, then shows the state again: a refused change leaves the state as it was,
    // and the controls must show that.
    void runThenShow(QCoro::Task<void> intent, std::function<void()> then = {});

    std::unique_ptr<SyncSettingsPageController> controller_;
    AppRouter& router_;
    LocalSyncSectionView* localSync_;
    SyncLoadingRow* localLoading_;
    QWidget* comingSoon_;
    QLabel* comingSoonHeading_;
    SyncStatusChip* comingSoonPill_;
    QLabel* comingSoonText_;
    SyncLoadingRow* onlineLoading_;
    SyncAccessCard* onlineAccess_;
    OnlineSyncCard* onlineCard_;
};

}  // namespace sk
