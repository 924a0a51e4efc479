/*
 * Declares the widget for the receiving side of Local Sync. State comes in through showState, and
 * what the user does goes out as signals. The section view connects those signals to the screen
 * controller, whose changed signal leads back to showState. The accessors hand out child widgets
 * that the card keeps.
 */
#pragma once

#include "application/localsync/local_sync_discovery.h"

#include <QList>
#include <QWidget>

#include <memory>

// The widget classes are only pointed to here, so forward declarations are enough.
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace sk {

class Clock;
class FrameTicker;
class LocalSyncQrPanel;
class LocalSyncScreenController;
class QrCodeView;
class SyncInlineErrorMessage;
class SyncLoadingRow;
class SyncStatusChip;

// The Sync page's receive card: the receive session's state and QR ticket, a sender's offer, and
// the fallback list of same-account senders with the pairing code typed for the chosen one.
class LocalSyncReceiveCard final : public QWidget {
    Q_OBJECT
public:
    // The card takes over the ticker, which may be null: the section view passes none when it has
    // no ticker factory. The clock is taken by reference and has to outlive the card.
    LocalSyncReceiveCard(const Clock& clock, std::unique_ptr<FrameTicker> ticker, QWidget* parent = nullptr);

    // The section view calls this only while signed in with no review plan kept, so a hidden card
    // can hold older contents until it is shown again.
    void showState(const LocalSyncScreenController& controller, bool malay);

    QPushButton* startButton() const { return start_; }
    QPushButton* refreshButton() const { return refresh_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* restartButton() const { return restart_; }
    QPushButton* offerStartButton() const { return offerStart_; }
    QPushButton* offerReviewButton() const { return offerReview_; }
    QPushButton* listStartButton() const { return listStart_; }
    QPushButton* listReviewButton() const { return listReview_; }
    QListWidget* senderList() const { return senders_; }
    QLineEdit* pairingCodeField() const { return code_; }
    QrCodeView* qrCode() const;
    QWidget* fallbackSection() const { return fallback_; }
    QLabel* statusText() const { return status_; }

signals:
    void startRequested();
    void stopRequested();
    // Carries the session id that the section view gives to selectSender.
    void senderChosen(const QString& sessionId);
    void pairingCodeTyped(const QString& text);
    void startFromOfferRequested();
    void reviewOfferRequested();
    void startWithSenderRequested();
    void reviewSenderRequested();

private:
    void showSenders(const LocalSyncScreenController& controller, bool malay);

    QLabel* heading_;
    SyncStatusChip* chip_;
    QLabel* intro_;
    QPushButton* start_;
    QLabel* status_;
    LocalSyncQrPanel* qrBox_;
    QWidget* sessionButtons_;
    QPushButton* refresh_;
    QPushButton* stop_;
    QWidget* offerBox_;
    QLabel* offerTitle_;
    QLabel* offerLine_;
    QPushButton* offerStart_;
    QPushButton* offerReview_;
    QPushButton* restart_;
    QWidget* fallback_;
    QLabel* fallbackHeading_;
    QLabel* fallbackText_;
    SyncLoadingRow* listening_;
    SyncInlineErrorMessage* discoveryError_;
    QLabel* noSenders_;
    QListWidget* senders_;
    // Held by value, so it does not point into the controller's state.
    QList<LocalSyncDiscoveredHost> shownSenders_;
    QLabel* codeLabel_;
    QLineEdit* code_;
    SyncInlineErrorMessage* error_;
    QWidget* listButtons_;
    QPushButton* listStart_;
    QPushButton* listReview_;
};

}  // namespace sk
