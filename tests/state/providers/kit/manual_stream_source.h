#pragma once

#include "state/providers/kit/stream_source.h"

#include <QString>

#include <optional>

namespace sk::test {

// A stream source the test drives: it keeps the handlers of its one listener and delivers what
// the test pushes, at once.
template <class T>
class ManualStreamSource {
public:
    StreamSource<T> source() {
        return [this](WatchHandlers<T> handlers) {
            ++listens;
            handlers_ = std::move(handlers);
            return WatchSubscription(nullptr, [this] {
                ++cancels;
                handlers_.reset();
            });
        };
    }

    bool isListenedTo() const { return handlers_.has_value(); }
    void push(const T& value) { handlers_->onValue(value); }
    void fail(const QString& error) { handlers_->onError(error); }

    int listens = 0;
    int cancels = 0;

private:
    std::optional<WatchHandlers<T>> handlers_;
};

}  // namespace sk::test
