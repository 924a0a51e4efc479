#pragma once

#include "data/common/change_source.h"
#include "data/common/watch_stream.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace sk {

// A change source made of watch streams: each observation listens to a fresh stream of every
// kind given and reports a change whenever one of them delivers a value after its first (the
// first only repeats the state the observer starts from). When any stream ends, the source
// counts as closed. Lets a service watch what several repositories' streams cover as one
// WatchStream of its own. Main thread only.
class WatchedStreamsChangeSource final : public ChangeSource {
public:
    // Starts a fresh stream and listens to it: `onValue` for each value, `onEnd` when it ends.
    using Listen =
        std::function<WatchSubscription(std::function<void()> onValue, std::function<void()> onEnd)>;

    // A Listen over a function that makes the stream; the values themselves are not looked at.
    template <class T>
    static Listen listenTo(std::function<WatchStream<T>()> makeStream) {
        return [makeStream](std::function<void()> onValue, std::function<void()> onEnd) {
            return makeStream().listen(WatchHandlers<T>{[onValue](const T&) { onValue(); },
                                                        [onEnd](const QString&) { onEnd(); }, onEnd});
        };
    }

    explicit WatchedStreamsChangeSource(std::vector<Listen> streams) : streams_(std::move(streams)) {}

    [[nodiscard]] std::unique_ptr<ChangeObservation> observe(ChangeObserver& observer) const override;

private:
    std::vector<Listen> streams_;
};

}  // namespace sk
