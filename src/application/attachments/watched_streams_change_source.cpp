/*
 * Joins several watch streams into one change source. observe listens to each stream and passes on
 * to one observer the values after that stream's first, and the first end of any stream. The
 * returned observation owns both the subscriptions and the flags their callbacks use, so the flags
 * last as long as the observation.
 */
#include "application/attachments/watched_streams_change_source.h"

namespace sk {
namespace {

struct StreamsObservation final : ChangeObservation {
    std::vector<WatchSubscription> subscriptions;
    std::vector<bool> firstSeen;
    bool closed = false;
};

}  // namespace

std::unique_ptr<ChangeObservation> WatchedStreamsChangeSource::observe(ChangeObserver& observer) const {
    auto observation = std::make_unique<StreamsObservation>();
    StreamsObservation* state = observation.get();
    // Filled before any listening starts, so a value delivered during the listen call already
    // finds its flag.
    state->firstSeen.assign(streams_.size(), false);
    for (std::size_t index = 0; index < streams_.size(); ++index) {
        // The observer may end the observation from inside its call: nothing of `state` is
        // touched after it.
        state->subscriptions.push_back(streams_[index](
            [state, index, &observer] {
                if (!state->firstSeen[index]) {
                    state->firstSeen[index] = true;
                    return;
                }
                observer.onChange();
            },
            [state, &observer] {
                if (state->closed) return;
                state->closed = true;
                observer.onSourceClosed();
            }));
    }
    return observation;
}

}  // namespace sk
