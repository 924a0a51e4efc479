#pragma once

#include <qcoro/qcorotask.h>

namespace sk {

// Writes made while the mute is held are local-only bookkeeping (deleting data on this device
// alone), not changes of the teacher's to send to other devices: the profile service queues
// nothing for them, and the automatic sync controller's watchers take no store event as a local
// change while it is held. One mute serves the whole program; holds nest. Main thread only.
//
// Store events reach their watchers through the event loop, after the write that caused them, so
// a holder waits for changeEventsDelivered() before it lets go: the watchers then hear of its
// writes while the mute still holds.
class LocalChangeSyncMute {
public:
    // Holds the mute until it is destroyed.
    class Hold {
    public:
        explicit Hold(LocalChangeSyncMute& mute) : mute_(&mute) { ++mute_->holds_; }
        ~Hold() {
            if (mute_) --mute_->holds_;
        }
        Hold(Hold&& other) noexcept : mute_(other.mute_) { other.mute_ = nullptr; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;

    private:
        LocalChangeSyncMute* mute_;
    };

    [[nodiscard]] Hold hold() { return Hold(*this); }
    bool isMuted() const { return holds_ > 0; }

private:
    int holds_ = 0;
};

// Answers once the store events of the writes made before the call have reached the watchers of
// the boxes and keys, through watch streams as well (the turns of the event loop they take).
QCoro::Task<> changeEventsDelivered();

}  // namespace sk
