/*
 * Redraws the time left on each ticker frame, computed afresh from the clock, so late or dropped
 * frames cannot make the countdown drift.
 */
#include "features/sync/widgets/expiry_countdown_pill.h"

#include "core/time/clock.h"
#include "state/localsync/local_sync_screen_texts.h"
#include "state/sync/online_sync_card_texts.h"
#include "ui/widgets/scroll/frame_ticker.h"

namespace sk {

ExpiryCountdownPill::ExpiryCountdownPill(const Clock& clock, std::unique_ptr<FrameTicker> ticker, QWidget* parent)
    : SyncInfoPill(QString(), parent), clock_(clock),
      ticker_(ticker ? std::move(ticker) : std::make_unique<TimerFrameTicker>()) {
    setObjectName(QStringLiteral("ExpiryCountdownPill"));
    connect(ticker_.get(), &FrameTicker::frame, this, &ExpiryCountdownPill::showRemaining);
}

ExpiryCountdownPill::~ExpiryCountdownPill() = default;

void ExpiryCountdownPill::setExpiry(const Timestamp& expiresAt, bool malay) {
    // A repeated call with the same values changes nothing; the first call always counts as new,
    // because an empty optional differs from any timestamp.
    const bool restart = expiresAt_ != expiresAt || malay_ != malay;
    expiresAt_ = expiresAt;
    malay_ = malay;
    if (!restart) return;
    // Started before drawing, so that an expiry already past lets showRemaining stop the ticker
    // again at once.
    ticker_->start();
    showRemaining();
}

void ExpiryCountdownPill::showRemaining() {
    if (!expiresAt_) return;
    const std::int64_t remaining = expiresAt_->microsecondsSinceEpoch() - clock_.now().microsecondsSinceEpoch();
    setText(syncText(malay_, "Expires in ", "Tamat dalam ") + localSyncCountdownText(remaining));
    // Stops after the text is written, so the final one stays.
    if (remaining <= 0) ticker_->stop();
}

}  // namespace sk
