#pragma once

#include "state/sync/sync_settings_page_controller.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sk {

class SwitchButton;
class SyncInlineErrorMessage;
class SyncLoadingRow;
class SyncStatusChip;

// The signed-in teacher's online sync card: the switch of automatic sync on this device, what
// automatic sync is doing, the server's status with the latest synced state, the last error, the
// recent activity and the Sync now and Refresh Status buttons. It shows the page state it is given
// and tells what the teacher asked for; it decides nothing.
class OnlineSyncCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownActivityEntries = 5;

    explicit OnlineSyncCard(QWidget* parent = nullptr);

    void showState(const SyncSettingsPageState& state, bool malay);

    SwitchButton* automaticSwitch() const { return switch_; }
    QPushButton* syncNowButton() const { return syncNow_; }
    QPushButton* refreshButton() const { return refresh_; }
    QPushButton* clearActivityButton() const { return clearActivity_; }
    SyncStatusChip* chip() const { return chip_; }
    // The texts of the activity rows shown, in order.
    QStringList activityTexts() const;
    // Every text the card shows now, top to bottom (for tests).
    QStringList shownTexts() const;

signals:
    void automaticSyncToggled(bool enabled);
    void syncNowRequested();
    void refreshRequested();
    void clearActivityRequested();

private:
    void showServerStatus(const SyncSettingsPageState& state, bool malay);
    void showActivity(const SyncSettingsPageState& state, bool malay);

    QLabel* heading_;
    SyncStatusChip* chip_;
    QLabel* intro_;
    SwitchButton* switch_;
    QLabel* switchSubtitle_;
    QLabel* statusMessage_;
    SyncLoadingRow* statusLoading_;
    SyncInlineErrorMessage* statusError_;
    QWidget* statusValue_;
    QVBoxLayout* statusValueLayout_;
    SyncInlineErrorMessage* lastError_;
    QLabel* activityHeading_;
    QWidget* activityRows_;
    QVBoxLayout* activityRowsLayout_;
    QLabel* noActivity_;
    QPushButton* clearActivity_;
    QPushButton* syncNow_;
    QPushButton* refresh_;
};

}  // namespace sk
