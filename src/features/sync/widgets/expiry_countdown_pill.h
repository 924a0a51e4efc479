#pragma once

#include "core/time/timestamp.h"
#include "features/sync/widgets/sync_card_blocks.h"

#include <memory>
#include <optional>

namespace sk {

class Clock;
class FrameTicker;

// "Expires in " and the time left as mm:ss, counted down on the frame ticker until nothing is
// left; a new expiry starts a new countdown.
class ExpiryCountdownPill final : public SyncInfoPill {
    Q_OBJECT
public:
    // None for `ticker`: frames from a timer.
    ExpiryCountdownPill(const Clock& clock, std::unique_ptr<FrameTicker> ticker, QWidget* parent = nullptr);
    ~ExpiryCountdownPill() override;

    void setExpiry(const Timestamp& expiresAt, bool malay);

private:
    void showRemaining();

    const Clock& clock_;
    std::unique_ptr<FrameTicker> ticker_;
    std::optional<Timestamp> expiresAt_;
    bool malay_ = false;
};

}  // namespace sk
