#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QHBoxLayout;

namespace sk {

class Clock;
class ExpiryCountdownPill;
class FrameTicker;
class LocalSyncQrPanel;
class LocalSyncScreenController;
class QrCodeView;
class SyncInlineErrorMessage;
class SyncStatusChip;

// The Sync page's share card: whether this device shares, the session's file, size, addresses and
// pairing code, its QR ticket with the time it has left, and Start Sharing, Refresh QR and Stop
// Sharing.
class LocalSyncHostCard final : public QWidget {
    Q_OBJECT
public:
    LocalSyncHostCard(const Clock& clock, std::unique_ptr<FrameTicker> ticker, QWidget* parent = nullptr);

    void showState(const LocalSyncScreenController& controller, bool malay);

    QPushButton* startButton() const { return start_; }
    QPushButton* refreshButton() const { return refresh_; }
    QPushButton* stopButton() const { return stop_; }
    QrCodeView* qrCode() const;
    QLabel* pairingCodeLabel() const { return pairingCode_; }
    ExpiryCountdownPill* countdown() const;

signals:
    void startRequested();
    void refreshQrRequested();
    void stopRequested();

private:
    QLabel* heading_;
    SyncStatusChip* chip_;
    QLabel* intro_;
    QWidget* details_;
    QLabel* deviceLine_;
    QLabel* fileLine_;
    QLabel* sizeLine_;
    QLabel* pairingCode_;
    QHBoxLayout* addressRow_;
    LocalSyncQrPanel* qrPanel_;
    SyncInlineErrorMessage* error_;
    QPushButton* start_;
    QPushButton* refresh_;
    QPushButton* stop_;
};

}  // namespace sk
