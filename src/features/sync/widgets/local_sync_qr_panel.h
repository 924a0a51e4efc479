#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace sk {

class Clock;
class ExpiryCountdownPill;
class FrameTicker;
class QrCodeView;
class SyncInfoPill;
class Timestamp;

// A bordered box with a bold title, a line of text, a QR code (or a note in its place) and, below
// it, a pill naming the device beside the ticket's countdown.
class LocalSyncQrPanel final : public QWidget {
    Q_OBJECT
public:
    LocalSyncQrPanel(const Clock& clock, std::unique_ptr<FrameTicker> ticker, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& text, const QString& deviceLine);
    // The code of `payload` with its countdown to `expiresAt`.
    void showTicket(const QString& payload, const Timestamp& expiresAt, bool malay);
    // No code: the note in its place, and no countdown.
    void showNoTicket(const QString& note);

    QrCodeView* qrCode() const { return qr_; }
    ExpiryCountdownPill* countdown() const { return countdown_; }

private:
    QLabel* title_;
    QLabel* text_;
    QrCodeView* qr_;
    QLabel* note_;
    SyncInfoPill* device_;
    ExpiryCountdownPill* countdown_;
};

}  // namespace sk
