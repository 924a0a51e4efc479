#pragma once

#include "data/common/watch_stream.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace sk {

// Something a stream provider listens to: called once with the handlers, it starts delivering
// values to them until the returned subscription goes.
template <class T>
using StreamSource = std::function<WatchSubscription(WatchHandlers<T>)>;

// The source of a watch stream of the data layer (a repository's or a service's).
template <class T>
StreamSource<T> listenTo(WatchStream<T> stream) {
    return [stream = std::move(stream)](WatchHandlers<T> handlers) mutable { return stream.listen(std::move(handlers)); };
}
template <class T>
StreamSource<T> listenTo(SharedWatch<T> watch) {
    return [watch = std::move(watch)](WatchHandlers<T> handlers) { return watch.listen(std::move(handlers)); };
}

// The source with every event passed through `transform` (a fresh read, a log line) before it is
// delivered. Each event is mapped to the end before the next one is taken, so results come out in
// the order of the events and an older one never overtakes a newer one. Errors and the end pass
// through unchanged.
template <class T, class Transform>
auto mapEach(StreamSource<T> source, Transform transform) -> StreamSource<std::invoke_result_t<Transform&, const T&>> {
    using U = std::invoke_result_t<Transform&, const T&>;
    return [source = std::move(source), transform = std::move(transform)](WatchHandlers<U> handlers) {
        auto onValue = std::move(handlers.onValue);
        return source(WatchHandlers<T>{
            [onValue, transform](T value) mutable {
                if (onValue) onValue(transform(std::move(value)));
            },
            std::move(handlers.onError), std::move(handlers.onDone)});
    };
}

}  // namespace sk
