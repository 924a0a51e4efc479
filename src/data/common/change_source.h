#pragma once

#include <memory>

namespace sk {

// Told of the changes of a change source.
class ChangeObserver {
public:
    virtual ~ChangeObserver() = default;
    // Something changed. Called through the event loop, never from inside the write that made the
    // change.
    virtual void onChange() = 0;
    // The source ended (its box closed); no call follows.
    virtual void onSourceClosed() = 0;
};

// An observer's hold on a source: destroying it stops the calls, also from inside one of them.
class ChangeObservation {
public:
    virtual ~ChangeObservation() = default;
};

// Something whose changes can be watched: a box of the store, or one key of a box. Watch streams
// listen to one, so that a repository interface names no part of the store engine. A source may
// be observed any number of times; it does not keep what it watches open. Main thread only.
class ChangeSource {
public:
    virtual ~ChangeSource() = default;
    // `observer` must outlive the observation. Throws when the source can no longer be watched (a
    // box that was closed).
    [[nodiscard]] virtual std::unique_ptr<ChangeObservation> observe(ChangeObserver& observer) const = 0;
};

}  // namespace sk
