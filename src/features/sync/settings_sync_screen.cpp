/*
 * Lays out the sync settings page once, then redraws it from the page controller's state through
 * showState. What the user does on the online card becomes a controller task run by runThenShow,
 * which draws the state again when the task ends; the controller's own changed signal leads to
 * showState as well. Local sync has a controller of its own: its busy flag goes to the page
 * controller, while the account and the access go the other way on each redraw. The widgets must
 * exist before showState runs, as it uses them without checks, apart from the optional localSync_.
 */
#include "features/sync/settings_sync_screen.h"

#include "features/settings/settings_page_parts.h"
#include "features/sync/local_sync_section_view.h"
#include "features/sync/online_sync_card.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "state/localsync/local_sync_screen_controller.h"
#include "state/sync/online_sync_card_texts.h"
#include "ui/cards/content_card.h"
#include "ui/router/app_router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

// Takes its arguments by value, so they live in the coroutine's frame while the task is awaited.
// The screen may be deleted during that wait: the QPointer then reads null and the coroutine ends
// before it calls showAgain, whose lambda holds a plain pointer to the screen.
QCoro::Task<void> awaitThenShow(QCoro::Task<void> intent, QPointer<QObject> screen, std::function<void()> showAgain,
                                std::function<void()> then) {
    co_await std::move(intent);
    if (!screen) co_return;
    showAgain();
    // The follow-up is optional, and calling an empty std::function would throw.
    if (then) then();
}

}  // namespace

SettingsSyncScreen::SettingsSyncScreen(std::unique_ptr<SyncSettingsPageController> controller, AppRouter& router,
                                       LocalSyncSectionView* localSync, QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), router_(router), localSync_(localSync) {
    setObjectName(QStringLiteral("SettingsSyncScreen"));
    QVBoxLayout* column = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsPageColumn(this, 12, &column));

    if (localSync_) {
        column->addWidget(localSync_);
        LocalSyncScreenController& local = localSync_->controller();
        // The screen is the context object, so the connection ends with it.
        connect(&local, &LocalSyncScreenController::changed, this,
                [this, &local] { controller_->setLocalSyncBusy(local.state().isBusy()); });
    }
    localLoading_ = new SyncLoadingRow;
    column->addWidget(localLoading_);
    auto* soon = new QWidget;
    auto* soonColumn = new QVBoxLayout(soon);
    soonColumn->setContentsMargins(0, 6, 0, 8);
    soonColumn->setSpacing(8);
    auto* soonHeading = new QHBoxLayout;
    comingSoonHeading_ = syncCardHeading(soon);
    // Kept on one line so that the pill follows right behind the text and the stretch takes the
    // rest of the row.
    comingSoonHeading_->setWordWrap(false);
    comingSoonPill_ = new SyncStatusChip(soon);
    soonHeading->addWidget(comingSoonHeading_);
    soonHeading->addWidget(comingSoonPill_);
    soonHeading->addStretch(1);
    soonColumn->addLayout(soonHeading);
    comingSoonText_ = syncCardText(false, soon);
    soonColumn->addWidget(comingSoonText_);
    comingSoon_ = new ContentCard(soon);
    comingSoon_->setObjectName(QStringLiteral("LocalSyncComingSoonCard"));
    column->addWidget(comingSoon_);

    onlineLoading_ = new SyncLoadingRow;
    column->addWidget(onlineLoading_);
    onlineAccess_ = new SyncAccessCard([this] { router_.go(QStringLiteral("/account/general")); });
    onlineAccess_->setObjectName(QStringLiteral("OnlineSyncAccessCard"));
    column->addWidget(onlineAccess_);
    onlineCard_ = new OnlineSyncCard;
    column->addWidget(onlineCard_);
    column->addStretch(1);

    connect(onlineCard_, &OnlineSyncCard::automaticSyncToggled, this,
            [this](bool enabled) { runThenShow(controller_->setAutomaticOnlineSyncEnabled(enabled)); });
    connect(onlineCard_, &OnlineSyncCard::syncNowRequested, this, [this] {
        // The follow-up waits until the sync task has ended and the page is redrawn; without a
        // local section it does nothing.
        runThenShow(controller_->syncOnlineNow(), [this] {
            if (localSync_) localSync_->controller().scheduleQueuedPendingOfferAutoStart();
        });
    });
    connect(onlineCard_, &OnlineSyncCard::refreshRequested, this,
            [this] { runThenShow(controller_->refreshOnlineSyncState()); });
    connect(onlineCard_, &OnlineSyncCard::clearActivityRequested, this,
            [this] { runThenShow(controller_->clearActivity()); });
    connect(controller_.get(), &SyncSettingsPageController::changed, this, &SettingsSyncScreen::showState);
    // The first drawing comes last: showState touches the blocks made above, and without this call
    // their texts would stay empty until the controller's first change.
    showState();
}

SettingsSyncScreen::~SettingsSyncScreen() = default;

// The returned task is dropped on purpose of nothing more to wait for: a QCoro task starts at once
// and runs on without its Task object.
void SettingsSyncScreen::runThenShow(QCoro::Task<void> intent, std::function<void()> then) {
    awaitThenShow(std::move(intent), QPointer<QObject>(this), [this] { showState(); }, std::move(then));
}

// Texts are set again on each call, since the language is read from the controller here and may
// differ from the last time.
void SettingsSyncScreen::showState() {
    const SyncSettingsPageState& state = controller_->state();
    const bool malay = controller_->malayTexts();
    const bool accountLoading = state.access == SyncSettingsAccess::loading;

    // Local sync: switched off, the Coming Soon card stands whatever the account does.
    localLoading_->setText(syncText(malay, "Checking account access for Local Sync...",
                                "Meneliti akses akaun untuk Local Sync..."));
    // Stands only while the account loads, local sync is switched on and no section was given; a
    // given section gets the loading state through showAccess instead.
    localLoading_->setVisible(accountLoading && state.localSyncEnabled && !localSync_);
    // Hidden only when local sync is switched on and has its section. With localSyncEnabled true
    // and localSync_ null the card stands, joined by the loading row above while the account
    // loads.
    comingSoon_->setVisible(!state.localSyncEnabled || !localSync_);
    if (localSync_) {
        localSync_->setVisible(state.localSyncEnabled);
        // The account is handed over on each pass, even with the section hidden, and before
        // showAccess, so the controller has been given the user by the time the section is told it
        // is signed in.
        localSync_->controller().setAccount(state.userId);
        // Whatever is neither loading nor signed in counts as signed out.
        localSync_->showAccess(accountLoading                                 ? LocalSyncSectionViewAccess::loading
                               : state.access == SyncSettingsAccess::signedIn ? LocalSyncSectionViewAccess::signedIn
                                                                              : LocalSyncSectionViewAccess::signedOut,
                               malay);
    }
    comingSoonHeading_->setText(syncText(malay, "Local Sync", "Sinkronisasi Tempatan"));
    comingSoonPill_->setChip(syncText(malay, "Coming Soon", "Akan Datang"), true);
    comingSoonText_->setText(syncText(
        malay,
        "Local Sync is being finalized and remains unavailable in this release. Use Online Sync when available, or "
        "use export and import from Settings > Data for manual transfers.",
        "Local Sync sedang dimuktamadkan dan belum tersedia dalam keluaran ini. Gunakan Online Sync apabila tersedia, "
        "atau gunakan eksport dan import dari Tetapan > Data untuk pemindahan manual."));

    onlineLoading_->setText(syncText(malay, "Checking account access for Online Sync...",
                                 "Meneliti akses akaun untuk Sinkronisasi Dalam Talian..."));
    onlineLoading_->setVisible(accountLoading);
    onlineAccess_->setVisible(state.access == SyncSettingsAccess::signedOut);
    onlineAccess_->setTexts(syncText(malay, "Online Sync requires account access", "Sinkronisasi Dalam Talian memerlukan akses akaun"),
                        syncText(malay, "Sign in before using Online Sync and cloud backup on this account.",
                             "Log masuk sebelum menggunakan Sinkronisasi Dalam Talian dan sandaran awan pada akaun ini."),
                        syncText(malay, "Open Account", "Buka Akaun"));
    const bool signedIn = state.access == SyncSettingsAccess::signedIn;
    onlineCard_->setVisible(signedIn);
    // While loading or signed out the hidden card is left alone and keeps its last contents; it is
    // filled again on the next pass that finds the account signed in.
    if (signedIn) onlineCard_->showState(state, malay);
}

void SettingsSyncScreen::handleBackRequest() { goBackFromSettingsPage(router_, QStringLiteral("/settings/general")); }

}  // namespace sk
