/*
 * Builds the share card once and redraws it from the controller's state on each `showState`. The
 * constructor creates the widgets without their texts, so `showState` has to run before the card
 * says anything. Button clicks only leave the card as signals; what they cause becomes visible
 * with the next `showState`. The address pills are the one part that is rebuilt instead of
 * updated.
 */
#include "features/sync/local_sync_host_card.h"

#include "application/storage/storage_info.h"
#include "features/sync/widgets/local_sync_qr_panel.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "state/localsync/local_sync_screen_controller.h"
#include "state/sync/online_sync_card_texts.h"
#include "ui/widgets/buttons/button_role.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

LocalSyncHostCard::LocalSyncHostCard(const Clock& clock, std::unique_ptr<FrameTicker> ticker, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("LocalSyncHostCard"));
    // Also fills `heading_` and `chip_` through the pointers passed in, so it has to come before
    // any use of them.
    QVBoxLayout* column = syncCardColumn(*this, &heading_, &chip_);
    intro_ = syncCardText(true, this);
    column->addWidget(intro_);

    // Holds what makes sense only during a session, so that one `setVisible` in `showState` hides
    // the lines, the addresses and the QR panel together.
    details_ = new QWidget(this);
    auto* detailColumn = new QVBoxLayout(details_);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->setSpacing(4);
    deviceLine_ = syncCardText(false, details_);
    fileLine_ = syncCardText(false, details_);
    sizeLine_ = syncCardText(false, details_);
    pairingCode_ = syncCardText(false, details_);
    pairingCode_->setObjectName(QStringLiteral("local-sync-pairing-code"));
    pairingCode_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Has to follow the interaction flags: with keyboard selection QLabel sets its focus policy to
    // click focus by itself, and the Tab key would then pass over the code.
    pairingCode_->setFocusPolicy(Qt::StrongFocus);
    for (QLabel* line : {deviceLine_, fileLine_, sizeLine_, pairingCode_}) detailColumn->addWidget(line);
    // Stays empty here; `showState` fills it with one pill per address of the session.
    addressRow_ = new QHBoxLayout;
    addressRow_->setSpacing(6);
    detailColumn->addLayout(addressRow_);

    qrPanel_ = new LocalSyncQrPanel(clock, std::move(ticker), details_);
    detailColumn->addWidget(qrPanel_);
    column->addWidget(details_);

    error_ = new SyncInlineErrorMessage(this);
    column->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    start_ = syncCardButton(ButtonRole::filled, this);
    start_->setObjectName(QStringLiteral("local-sync-start-sharing"));
    refresh_ = syncCardButton(ButtonRole::outlined, this);
    stop_ = syncCardButton(ButtonRole::outlined, this);
    buttons->addWidget(start_);
    buttons->addWidget(refresh_);
    buttons->addWidget(stop_);
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(start_, &QPushButton::clicked, this, &LocalSyncHostCard::startRequested);
    connect(refresh_, &QPushButton::clicked, this, &LocalSyncHostCard::refreshQrRequested);
    connect(stop_, &QPushButton::clicked, this, &LocalSyncHostCard::stopRequested);
}

QrCodeView* LocalSyncHostCard::qrCode() const { return qrPanel_->qrCode(); }
ExpiryCountdownPill* LocalSyncHostCard::countdown() const { return qrPanel_->countdown(); }

// Writes the whole card from the state, with no memory of the previous call, so it can be called
// after any change and with either language. Without a session the detail lines keep their old
// texts, which is harmless as `details_` is hidden.
void LocalSyncHostCard::showState(const LocalSyncScreenController& controller, bool malay) {
    const LocalSyncScreenState& state = controller.state();
    const auto& session = state.hostSession;
    heading_->setText(syncText(malay, "Share From This Device", "Kongsi Dari Peranti Ini"));
    chip_->setChip(session ? syncText(malay, "Sharing now", "Berkongsi sekarang") : syncText(malay, "Inactive", "Tidak Aktif"),
                   session.has_value());
    intro_->setText(session ? syncText(malay, "Leave this device open while your other device copies the latest data.",
                                       "Biarkan peranti ini terbuka sementara peranti lain anda menyalin data terkini.")
                            : syncText(malay,
                                       "Start a session to broadcast this device to your other same-account devices on "
                                       "the same network.",
                                       "Mulakan sesi untuk menyiarkan peranti ini kepada peranti lain yang menggunakan "
                                       "akaun yang sama pada rangkaian yang sama."));
    details_->setVisible(session.has_value());
    const QString sharingDevice = syncText(malay, "Sharing device: ", "Peranti berkongsi: ") + controller.deviceLabel();
    if (session) {
        deviceLine_->setText(sharingDevice);
        fileLine_->setText(syncText(malay, "Backup file: ", "Fail sandaran: ") + session->filename);
        sizeLine_->setText(syncText(malay, "Transfer size: ", "Saiz pemindahan: ") + StorageInfo::formatBytes(session->sizeBytes));
        pairingCode_->setText(syncText(malay, "Pairing code: ", "Kod pasangan: ") + session->pairingCode);
        // Empties the row first, or the pills would pile up with each call. `takeAt` hands over
        // the item but not its widget, so both are deleted. With two addresses the row holds three
        // items, two pills and the stretch; the stretch has no widget, and deleting null does
        // nothing.
        while (QLayoutItem* item = addressRow_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString& address : session->addresses) {
            // All addresses share the session's one port: with port 8080 each pill ends in
            // ":8080".
            addressRow_->addWidget(new SyncInfoPill(address + QLatin1Char(':') + QString::number(session->port), details_));
        }
        // Added again each time because the loop above removed it too; it keeps the pills to the
        // left.
        addressRow_->addStretch(1);
    }
    qrPanel_->setTexts(syncText(malay, "Show QR Code", "Papar Kod QR"),
                       syncText(malay,
                                "Scan this QR code with another device running Quennet to receive the backup on that "
                                "device over the same Wi-Fi or LAN.",
                                "Imbas kod QR ini dengan peranti lain yang menjalankan Quennet untuk menerima sandaran "
                                "pada peranti itu melalui Wi-Fi atau LAN yang sama."),
                       sharingDevice);
    // The ticket comes and goes separately from the session. When sharing goes on without a
    // ticket, the panel shows the expiry text while "Refresh QR" stays on the card. Without a
    // session this part still runs, inside the hidden `details_`.
    if (state.hostQrTicket) {
        qrPanel_->showTicket(state.hostQrTicket->toQrPayload(), state.hostQrTicket->expiresAt, malay);
    } else {
        qrPanel_->showNoTicket(syncText(malay,
                                        "The QR ticket expired. Refresh it to show a new code while sharing stays active.",
                                        "Tiket QR telah tamat tempoh. Segarkannya untuk memaparkan kod baharu sementara "
                                        "perkongsian masih aktif."));
    }

    error_->setVisible(state.hostErrorMessage.has_value());
    error_->setText(state.hostErrorMessage.value_or(QString()));

    // The start button stays visible during a session and then repeats the chip's text; whether it
    // can be used is the controller's answer, as for the other two buttons.
    showSyncCardButton(*start_, session ? syncText(malay, "Sharing now", "Berkongsi sekarang") : syncText(malay, "Start Sharing", "Mula Kongsi"),
                       u"wifi_tethering", state.isStartingHost, controller.canStartSharing());
    showSyncCardButton(*refresh_, syncText(malay, "Refresh QR", "Segarkan QR"), u"qr_code_2", false,
                       controller.canRefreshHostQr());
    showSyncCardButton(*stop_, syncText(malay, "Stop Sharing", "Hentikan Perkongsian"), u"stop_circle",
                       state.isStoppingHost, controller.canStopSharing());
    // Without a session there is nothing to refresh or stop, so only the start button is left.
    refresh_->setVisible(session.has_value());
    stop_->setVisible(session.has_value());
}

}  // namespace sk
