/*
 * Puts the Local Sync cards together and ties them to the screen controller, which this view owns.
 * A card's signal calls the controller, the controller's changed signal runs showState, and
 * showState passes the new state to the visible cards. Account access comes from outside through
 * showAccess and decides whether the loading row, the access card or the working cards are shown.
 */
#include "features/sync/local_sync_section_view.h"

#include "features/sync/local_sync_host_card.h"
#include "features/sync/local_sync_receive_card.h"
#include "features/sync/local_sync_review_card.h"
#include "features/sync/widgets/sync_card_blocks.h"
#include "state/localsync/local_sync_screen_controller.h"
#include "state/sync/online_sync_card_texts.h"
#include "ui/cards/content_card.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QVBoxLayout>

namespace sk {

LocalSyncSectionView::LocalSyncSectionView(LocalSyncSectionViewSeams seams, QWidget* parent)
    : QWidget(parent), controller_(std::move(seams.controller)) {
    setObjectName(QStringLiteral("LocalSyncSection"));
    // Captures the constructor's parameter by reference, so it must not be kept beyond the
    // constructor. Each call asks the factory for a separate ticker, so the two cards do not share
    // one; without a factory both get null.
    auto ticker = [&seams]() -> std::unique_ptr<FrameTicker> { return seams.tickers ? seams.tickers() : nullptr; };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    loading_ = new SyncLoadingRow(this);
    access_ = new SyncAccessCard(seams.openAccount, this);
    access_->setObjectName(QStringLiteral("LocalSyncAccessCard"));
    // These cards and their frames start without a parent. Adding the frames to the column below
    // makes them children of this view.
    host_ = new LocalSyncHostCard(seams.clock, ticker());
    receive_ = new LocalSyncReceiveCard(seams.clock, ticker());
    review_ = new LocalSyncReviewCard;
    hostFrame_ = new ContentCard(host_);
    receiveFrame_ = new ContentCard(receive_);
    reviewFrame_ = new ContentCard(review_);
    for (QWidget* part : {static_cast<QWidget*>(loading_), static_cast<QWidget*>(access_), hostFrame_, receiveFrame_, reviewFrame_}) {
        column->addWidget(part);
    }

    // The lambdas refer to the controller object itself, not to this local name. That holds
    // because controller_ is set once and kept for the view's lifetime.
    LocalSyncScreenController& c = *controller_;
    connect(host_, &LocalSyncHostCard::startRequested, this, [&c] { c.startSharing(); });
    connect(host_, &LocalSyncHostCard::refreshQrRequested, this, [&c] { c.refreshHostQr(); });
    connect(host_, &LocalSyncHostCard::stopRequested, this, [&c] { c.stopSharing(); });
    connect(receive_, &LocalSyncReceiveCard::startRequested, this, [&c] { c.startReceiving(); });
    connect(receive_, &LocalSyncReceiveCard::stopRequested, this, [&c] { c.stopReceiving(); });
    connect(receive_, &LocalSyncReceiveCard::senderChosen, this, [&c](const QString& id) { c.selectSender(id); });
    connect(receive_, &LocalSyncReceiveCard::pairingCodeTyped, this, [&c](const QString& text) { c.setTypedPairingCode(text); });
    connect(receive_, &LocalSyncReceiveCard::startFromOfferRequested, this, [&c] { c.startFromOffer(); });
    connect(receive_, &LocalSyncReceiveCard::reviewOfferRequested, this, [&c] { c.reviewOffer(); });
    connect(receive_, &LocalSyncReceiveCard::startWithSenderRequested, this, [&c] { c.startWithSelectedSender(); });
    connect(receive_, &LocalSyncReceiveCard::reviewSenderRequested, this, [&c] { c.reviewSelectedSender(); });
    connect(review_, &LocalSyncReviewCard::choiceChanged, this,
            [&c](const QString& key, LocalSyncConflictChoice choice) { c.setConflictChoice(key, choice); });
    connect(review_, &LocalSyncReviewCard::discardRequested, this, [&c] { c.discardReview(); });
    connect(review_, &LocalSyncReviewCard::applyRequested, this, [&c] { c.applyReview(); });
    // The one way back from the controller to the screen; the card signals above do not redraw
    // anything themselves.
    connect(controller_.get(), &LocalSyncScreenController::changed, this, &LocalSyncSectionView::showState);
    // Access starts as loading, so until showAccess is called only the loading row is visible.
    showState();
}

// Defined here because the header only forward declares the controller, and unique_ptr needs the
// full type to delete it.
LocalSyncSectionView::~LocalSyncSectionView() = default;

// Both values are kept, since later controller changes redraw without being given them.
void LocalSyncSectionView::showAccess(LocalSyncSectionViewAccess access, bool malay) {
    accessState_ = access;
    malay_ = malay;
    showState();
}

void LocalSyncSectionView::showState() {
    const bool signedIn = accessState_ == LocalSyncSectionViewAccess::signedIn;
    loading_->setVisible(accessState_ == LocalSyncSectionViewAccess::loading);
    loading_->setText(syncText(malay_, "Checking account access for Local Sync...", "Meneliti akses akaun untuk Local Sync..."));
    access_->setVisible(accessState_ == LocalSyncSectionViewAccess::signedOut);
    access_->setTexts(syncText(malay_, "Local Sync requires account access", "Local Sync memerlukan akses akaun"),
                      syncText(malay_, "Sign in on this device and your other devices before using same-account Local Sync.",
                               "Log masuk pada peranti ini dan peranti lain anda sebelum menggunakan Local Sync akaun yang "
                               "sama."),
                      syncText(malay_, "Open Account", "Buka Akaun"));
    // Read before the sign-in check because the frames' visibility depends on both. The share card
    // stays during a review; only the receive and review cards trade places.
    const bool reviewing = controller_->state().reviewPlan.has_value();
    hostFrame_->setVisible(signedIn);
    receiveFrame_->setVisible(signedIn && !reviewing);
    reviewFrame_->setVisible(signedIn && reviewing);
    // Hidden cards are left with their old contents. The call that reports signedIn comes through
    // here again and refreshes them.
    if (!signedIn) return;
    host_->showState(*controller_, malay_);
    // Only the card on show is updated. When the plan goes away, the same call that reveals the
    // receive card also brings it up to date.
    if (reviewing) {
        review_->showState(*controller_, malay_);
    } else {
        receive_->showState(*controller_, malay_);
    }
}

}  // namespace sk
