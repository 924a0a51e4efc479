/*
 * Shows a sync ticket as a QR code with a countdown, or a note when there is no ticket. Code and
 * note share one place in the column: showTicket and showNoTicket each show one and hide the
 * other. The constructor hides neither, so one of the two must be called before the panel is seen.
 */
#include "features/sync/widgets/local_sync_qr_panel.h"

#include "features/sync/widgets/expiry_countdown_pill.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "ui/theme/box_look.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/qr/qr_code_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sk {

LocalSyncQrPanel::LocalSyncQrPanel(const Clock& clock, std::unique_ptr<FrameTicker> ticker, QWidget* parent)
    : QWidget(parent) {
    setBoxLook(*this, {.fill = Qt::transparent, .outline = installedColorScheme().outlineVariant, .radius = 12});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    title_ = syncCardBoldText(this);
    text_ = syncCardText(true, this);
    qr_ = new QrCodeView(this);
    note_ = syncCardText(true, this);
    auto* pills = new QHBoxLayout;
    device_ = new SyncInfoPill(QString(), this);
    // Takes over the ticker; a null one makes the pill create its own timer ticker.
    countdown_ = new ExpiryCountdownPill(clock, std::move(ticker), this);
    pills->addWidget(device_);
    pills->addWidget(countdown_);
    pills->addStretch(1);
    column->addWidget(title_);
    column->addWidget(text_);
    column->addWidget(qr_, 0, Qt::AlignHCenter);
    column->addWidget(note_);
    column->addLayout(pills);
}

void LocalSyncQrPanel::setTexts(const QString& title, const QString& text, const QString& deviceLine) {
    title_->setText(title);
    text_->setText(text);
    device_->setText(deviceLine);
}

void LocalSyncQrPanel::showTicket(const QString& payload, const Timestamp& expiresAt, bool malay) {
    qr_->setPayload(payload);
    qr_->show();
    note_->hide();
    countdown_->show();
    // For an unchanged expiry and language this leaves the running countdown as it is.
    countdown_->setExpiry(expiresAt, malay);
}

void LocalSyncQrPanel::showNoTicket(const QString& note) {
    qr_->hide();
    note_->setText(note);
    note_->show();
    // Hidden but not stopped: the pill's ticker ends by itself once the expiry is reached.
    countdown_->hide();
}

}  // namespace sk
