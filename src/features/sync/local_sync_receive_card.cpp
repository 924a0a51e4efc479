/*
 * Shows the receiving side of a local sync and redraws it from the controller's state on each
 * `showState`. The constructor builds every block once; `showState` then works out whether the
 * session is active, expired or consumed and shows the blocks that fit. A sender arrives either as
 * an offer through the QR code or as a choice from the list with a typed pairing code, and the two
 * ways have separate boxes and buttons. Clicks, the chosen row and typed text leave as signals,
 * and the selection and the code are written back from the state, which has the last word over
 * what the widgets hold.
 */
#include "features/sync/local_sync_receive_card.h"

#include "application/errors/user_facing_error.h"
#include "application/storage/storage_info.h"
#include "features/sync/widgets/local_sync_qr_panel.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "state/localsync/local_sync_screen_controller.h"
#include "state/sync/online_sync_card_texts.h"
#include "ui/widgets/buttons/button_role.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sk {
namespace {

// Lays the buttons out from the left and installs the row as the layout of `owner`, which must not
// have a layout yet, since Qt refuses a second one. The layout makes the buttons children of
// `owner`, so hiding `owner` hides them all.
QHBoxLayout* buttonRow(QWidget* owner, std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : buttons) row->addWidget(button);
    row->addStretch(1);
    return row;
}

}  // namespace

// Creates the blocks in the order they appear from top to bottom. Blocks that exclude each other
// sit in the same column, as a hidden widget takes no space in a box layout.
LocalSyncReceiveCard::LocalSyncReceiveCard(const Clock& clock, std::unique_ptr<FrameTicker> ticker, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("LocalSyncReceiveCard"));
    QVBoxLayout* column = syncCardColumn(*this, &heading_, &chip_);
    intro_ = syncCardText(true, this);
    column->addWidget(intro_);
    start_ = syncCardButton(ButtonRole::filled, this);
    start_->setObjectName(QStringLiteral("local-sync-start-receiving"));
    column->addWidget(start_, 0, Qt::AlignLeft);
    status_ = syncCardText(true, this);
    column->addWidget(status_);

    qrBox_ = new LocalSyncQrPanel(clock, std::move(ticker), this);
    column->addWidget(qrBox_);
    sessionButtons_ = new QWidget(this);
    refresh_ = syncCardButton(ButtonRole::filled, sessionButtons_);
    stop_ = syncCardButton(ButtonRole::outlined, sessionButtons_);
    buttonRow(sessionButtons_, {refresh_, stop_});
    column->addWidget(sessionButtons_);

    offerBox_ = syncTintedBox(this);
    auto* offerColumn = new QVBoxLayout(offerBox_);
    offerColumn->setContentsMargins(14, 12, 14, 12);
    offerTitle_ = syncCardBoldText(offerBox_);
    offerLine_ = syncCardText(false, offerBox_);
    // Needs no member: it is owned by `offerBox_` and appears and disappears with it.
    auto* offerButtons = new QWidget(offerBox_);
    offerStart_ = syncCardButton(ButtonRole::filled, offerButtons);
    offerReview_ = syncCardButton(ButtonRole::outlined, offerButtons);
    buttonRow(offerButtons, {offerStart_, offerReview_});
    offerColumn->addWidget(offerTitle_);
    offerColumn->addWidget(offerLine_);
    offerColumn->addWidget(offerButtons);
    column->addWidget(offerBox_);

    restart_ = syncCardButton(ButtonRole::filled, this);
    column->addWidget(restart_, 0, Qt::AlignLeft);

    fallback_ = new QWidget(this);
    auto* fallbackColumn = new QVBoxLayout(fallback_);
    fallbackColumn->setContentsMargins(0, 4, 0, 0);
    fallbackHeading_ = syncCardBoldText(fallback_);
    fallbackText_ = syncCardText(true, fallback_);
    listening_ = new SyncLoadingRow(fallback_);
    discoveryError_ = new SyncInlineErrorMessage(fallback_);
    noSenders_ = syncCardText(true, fallback_);
    senders_ = new QListWidget(fallback_);
    senders_->setObjectName(QStringLiteral("local-sync-senders"));
    senders_->setSelectionMode(QAbstractItemView::SingleSelection);
    senders_->setMaximumHeight(150);
    codeLabel_ = syncCardText(false, fallback_);
    code_ = new QLineEdit(fallback_);
    code_->setObjectName(QStringLiteral("local-sync-pairing-code-field"));
    code_->setPlaceholderText(QStringLiteral("QNT-0000-0000-0000-0000"));
    codeLabel_->setBuddy(code_);
    // The element type is spelled out because the pointers are of different widget classes, from
    // which no common type can be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*>{fallbackHeading_, fallbackText_, listening_, discoveryError_,
                                                          noSenders_, senders_, codeLabel_, code_}) {
        fallbackColumn->addWidget(widget);
    }
    column->addWidget(fallback_);

    error_ = new SyncInlineErrorMessage(this);
    column->addWidget(error_);
    listButtons_ = new QWidget(this);
    listStart_ = syncCardButton(ButtonRole::filled, listButtons_);
    listReview_ = syncCardButton(ButtonRole::outlined, listButtons_);
    buttonRow(listButtons_, {listStart_, listReview_});
    column->addWidget(listButtons_);

    // Starting, refreshing and restarting all ask for the same thing, a start of receiving, and
    // whoever handles the signal cannot tell from it which button was pressed.
    for (QPushButton* button : {start_, refresh_, restart_}) {
        connect(button, &QPushButton::clicked, this, &LocalSyncReceiveCard::startRequested);
    }
    connect(stop_, &QPushButton::clicked, this, &LocalSyncReceiveCard::stopRequested);
    connect(offerStart_, &QPushButton::clicked, this, &LocalSyncReceiveCard::startFromOfferRequested);
    connect(offerReview_, &QPushButton::clicked, this, &LocalSyncReceiveCard::reviewOfferRequested);
    connect(listStart_, &QPushButton::clicked, this, &LocalSyncReceiveCard::startWithSenderRequested);
    connect(listReview_, &QPushButton::clicked, this, &LocalSyncReceiveCard::reviewSenderRequested);
    // `textEdited` fires for the user's typing but not for `setText`, so the write-back in
    // `showSenders` does not come round as new input.
    connect(code_, &QLineEdit::textEdited, this, &LocalSyncReceiveCard::pairingCodeTyped);
    // Enter goes through the button instead of the signal, so it does nothing while the button is
    // disabled and follows the same conditions as a click.
    connect(code_, &QLineEdit::returnPressed, listStart_, &QPushButton::animateClick);
    connect(senders_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when no row is current, and that is not passed on as a choice. The row
        // serves as an index into `shownSenders_`, so that list has to stay in step with the
        // widget's rows.
        if (row >= 0 && row < shownSenders_.size()) Q_EMIT senderChosen(shownSenders_[row].sessionId);
    });
}

QrCodeView* LocalSyncReceiveCard::qrCode() const { return qrBox_->qrCode(); }

// Derives what is visible from the session and the offer, and sets texts and buttons even in
// hidden blocks where that needs no session or offer. Reads of `session` and `offer` values stay
// behind their checks.
void LocalSyncReceiveCard::showState(const LocalSyncScreenController& controller, bool malay) {
    const LocalSyncScreenState& state = controller.state();
    const auto& session = state.receive.session;
    const auto& offer = state.receive.pendingOffer;
    // With a session exactly one of the three is true, without one none is. Consumed wins over
    // expired: if a sender connected and the time then ran out, `consumed` is true, `expired` is
    // false, and the card does not offer a restart.
    const bool consumed = session && session->status == LocalSyncReceiveSessionStatus::consumed;
    const bool expired = session && !consumed && controller.receiveSessionExpired();
    const bool active = session && !consumed && !expired;

    heading_->setText(syncText(malay, "Receive On This Device", "Terima Pada Peranti Ini"));
    // The conditions exclude each other, so at most one replaces the default text and their order
    // does not matter. The chip's flag is set for an active session only.
    QString chip = syncText(malay, "Inactive", "Tidak Aktif");
    if (active) chip = syncText(malay, "Ready to receive", "Sedia menerima");
    if (consumed) chip = syncText(malay, "Sender connected", "Penghantar disambungkan");
    if (expired) chip = syncText(malay, "Expired", "Tamat tempoh");
    chip_->setChip(chip, active);

    intro_->setVisible(!session);
    intro_->setText(syncText(malay,
                             "Start receiving before this device listens for same-account senders or shows a QR ticket "
                             "for mobile senders to scan.",
                             "Mula menerima sebelum peranti ini mendengar penghantar akaun yang sama atau memaparkan "
                             "tiket QR untuk diimbas oleh penghantar mudah alih."));
    // Visible only before a session exists. Later starts go through "Refresh QR" while active and
    // "Restart Receiving" once expired; a consumed session shows none of the three.
    start_->setVisible(!session);
    showSyncCardButton(*start_, syncText(malay, "Start Receiving", "Mula Menerima"), u"search", state.isStartingReceive,
                       controller.canStartReceiving());

    status_->setVisible(session.has_value());
    if (active) {
        status_->setText(syncText(malay,
                                  "This receiving session stays active for 100 seconds. Mobile senders can scan the QR, "
                                  "and same-account senders can still be chosen manually below as a fallback.",
                                  "Sesi penerimaan ini kekal aktif selama 100 saat. Penghantar mudah alih boleh mengimbas "
                                  "QR, dan penghantar akaun yang sama masih boleh dipilih secara manual di bawah sebagai "
                                  "sandaran."));
    } else if (expired) {
        status_->setText(syncText(malay,
                                  "This receiving session expired before a sender connected. Restart it to show a fresh "
                                  "QR ticket and sender list.",
                                  "Sesi penerimaan ini tamat tempoh sebelum mana-mana penghantar bersambung. Mulakannya "
                                  "semula untuk memaparkan tiket QR dan senarai penghantar yang baharu."));
    } else {
        // Reached for a consumed session and also without any session, where the label was hidden
        // above and the text is not seen.
        status_->setText(syncText(malay,
                                  "A sender has already connected to this receive session. Keep this device open while "
                                  "Local Sync finishes.",
                                  "Seorang penghantar sudah pun disambungkan ke sesi penerimaan ini. Kekalkan peranti ini "
                                  "terbuka sementara Local Sync selesai."));
    }

    qrBox_->setVisible(active);
    sessionButtons_->setVisible(active);
    // `active` implies a session, which makes the reads of `session` below valid. Once the session
    // counts as expired or consumed, the panel is hidden together with its refresh and stop
    // buttons.
    if (active) {
        qrBox_->setTexts(syncText(malay, "Show QR Code", "Papar Kod QR"),
                         syncText(malay, "Scan this QR code with another device running Quennet to pair.",
                                  "Imbas kod QR ini dengan peranti lain yang menjalankan Quennet untuk dipasangkan."),
                         syncText(malay, "Receiving device: ", "Peranti penerima: ") + session->deviceLabel);
        qrBox_->showTicket(session->qrPayload(), session->expiresAt, malay);
    }
    showSyncCardButton(*refresh_, syncText(malay, "Refresh QR", "Segarkan QR"), u"qr_code_2", state.isStartingReceive,
                       controller.canRefreshReceiveQr());
    showSyncCardButton(*stop_, syncText(malay, "Stop Receiving", "Hentikan Penerimaan"), u"stop_circle",
                       state.isStoppingReceive, controller.canStopReceiving());

    // Depends on the offer alone, not on the session's status, so the box stays while an offer is
    // pending even if the session is no longer active.
    offerBox_->setVisible(offer.has_value());
    if (offer) {
        offerTitle_->setText(syncText(malay, "QR sender connected", "Penghantar QR disambungkan"));
        offerLine_->setText(syncText(malay, "Incoming sender: ", "Penghantar masuk: ") + offer->senderDeviceLabel +
                            QStringLiteral(" • ") + StorageInfo::formatBytes(offer->sizeBytes));
    }
    showSyncCardButton(*offerStart_, syncText(malay, "Start Local Sync", "Mulakan Local Sync"), u"sync",
                       state.isStartingLocalSync, controller.canUseOffer());
    showSyncCardButton(*offerReview_, syncText(malay, "Review Before Sync Again", "Semak Sebelum Sync Lagi"), u"merge",
                       state.isPreparingReview, controller.canUseOffer());

    restart_->setVisible(expired);
    showSyncCardButton(*restart_, syncText(malay, "Restart Receiving", "Mula Semula Penerimaan"), u"replay",
                       state.isStartingReceive, controller.canStartReceiving());

    // The manual list is the way in only as long as no QR sender has come. When an offer arrives
    // during an active session, the list, the code field and their buttons vanish and the offer
    // box takes over, so the two "Start Local Sync" buttons are never shown together.
    const bool listed = active && !offer;
    fallback_->setVisible(listed);
    listButtons_->setVisible(listed);
    if (listed) showSenders(controller, malay);
    // Shares its running flag with the offer's start button, but is enabled by the selected sender
    // instead of the offer.
    showSyncCardButton(*listStart_, syncText(malay, "Start Local Sync", "Mulakan Local Sync"), u"sync",
                       state.isStartingLocalSync, controller.canUseSelectedSender());
    showSyncCardButton(*listReview_, syncText(malay, "Review Before Sync", "Semak Sebelum Sync"), u"merge",
                       state.isPreparingReview, controller.canUseSelectedSender());

    error_->setVisible(state.localSyncErrorMessage.has_value());
    error_->setText(state.localSyncErrorMessage.value_or(QString()));
}

// Fills the manual part; `showState` calls it only while that part is shown, so the rows may be
// out of date while hidden and are brought up to date here.
void LocalSyncReceiveCard::showSenders(const LocalSyncScreenController& controller, bool malay) {
    const LocalSyncScreenState& state = controller.state();
    const auto& hosts = state.discoveredHosts;
    fallbackHeading_->setText(syncText(malay, "Fallback: choose a sender manually", "Sandaran: pilih penghantar secara manual"));
    fallbackText_->setText(syncText(malay, "Only currently discoverable devices signed in to this same account appear here.",
                                    "Hanya peranti yang boleh ditemui sekarang dan telah log masuk ke akaun yang sama akan "
                                    "dipaparkan di sini."));
    listening_->setVisible(hosts.isLoading());
    listening_->setText(syncText(malay, "Listening for same-account sender devices...",
                                 "Mendengar peranti penghantar akaun yang sama..."));
    discoveryError_->setVisible(hosts.hasError());
    if (hosts.hasError()) {
        discoveryError_->setText(userFacingErrorMessage(AnyError(hosts.errorMessage()),
                                                        syncText(malay, "Local Sync discovery is unavailable right now.",
                                                                 "Penemuan Local Sync tidak tersedia sekarang.")));
    }
    // Without data the list counts as empty, which clears and hides the rows. The "no sender" text
    // additionally needs `hasData`, so that a search with no answer yet is not reported as finding
    // nobody.
    const QList<LocalSyncDiscoveredHost> list = hosts.hasData() ? hosts.data() : QList<LocalSyncDiscoveredHost>{};
    noSenders_->setVisible(hosts.hasData() && list.isEmpty());
    noSenders_->setText(syncText(malay, "No same-account sender is currently discoverable on this network.",
                                 "Tiada penghantar akaun yang sama yang boleh ditemui pada rangkaian ini buat masa ini."));
    senders_->setVisible(!list.isEmpty());
    // Holds to the end of the method. Otherwise `setCurrentRow` below would emit `senderChosen`
    // for a selection that came from the state, as if the user had clicked it.
    const QSignalBlocker quiet(senders_);
    // Rows are rebuilt only when the senders differ, since clearing on each call would lose the
    // scroll position under the user's hand.
    if (list != shownSenders_) {
        shownSenders_ = list;
        senders_->clear();
        for (const LocalSyncDiscoveredHost& host : list) {
            // `value(0)` gives an empty text for a sender without endpoints, where indexing would
            // be out of range.
            senders_->addItem(host.deviceLabel + QLatin1Char('\n') + host.endpoints.value(0) + QStringLiteral(" • ") +
                              StorageInfo::formatBytes(host.sizeBytes));
        }
    }
    // Finds the row of the selected session by its id, because positions can shift when the list
    // changes. With sessions a, b, c and b selected the result is row 1; if b has gone, it stays
    // -1 and no row is current. Should an id occur twice, the last row wins.
    int checked = -1;
    for (int row = 0; row < shownSenders_.size(); ++row) {
        if (state.selectedHostSessionId == shownSenders_[row].sessionId) checked = row;
    }
    // Runs on each call, not just after a rebuild, so the highlight follows the state even if the
    // user clicked another row.
    senders_->setCurrentRow(checked);
    // The sender cannot be switched while a remote flow is running.
    senders_->setEnabled(!state.remoteFlowRunning());
    codeLabel_->setText(syncText(malay, "Pairing code from the sharing device", "Kod pasangan daripada peranti berkongsi"));
    // Written only when different, because `setText` moves the cursor to the end: someone
    // correcting a character in the middle of the code would be thrown out of place at each
    // redraw.
    if (code_->text() != state.typedPairingCode) code_->setText(state.typedPairingCode);
}

}  // namespace sk
