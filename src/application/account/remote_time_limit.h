#pragma once

#include "core/time/timer_source.h"

#include <QObject>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace sk {

// Where a raced action and its time limit meet: whichever settles first wins.
class RemoteRace final : public QObject {
    Q_OBJECT
public:
    bool settled = false;
    bool timedOut = false;
    std::exception_ptr failure;

    void settle() {
        if (settled) return;
        settled = true;
        Q_EMIT done();
    }

Q_SIGNALS:
    void done();
};

// Runs `action` and gives its result, unless `limit` (as `timers` count it) passes first: then it
// fails with what `onTimeout` makes, and the action runs on, its late result or failure ignored.
// Other failures of the action pass unchanged.
template <class T, class MakeTimeoutError>
QCoro::Task<T> withTimeLimit(TimerSource& timers, std::chrono::milliseconds limit, QCoro::Task<T> action,
                             MakeTimeoutError onTimeout) {
    auto race = std::make_shared<RemoteRace>();
    auto value = std::make_shared<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>>();
    // The action, awaited on its own so that it outlives a lost race.
    [](QCoro::Task<T> running, std::shared_ptr<RemoteRace> shared,
       std::shared_ptr<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>> slot) -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(running);
                *slot = true;
            } else {
                *slot = co_await std::move(running);
            }
        } catch (...) {
            if (!shared->settled) shared->failure = std::current_exception();
        }
        shared->settle();
    }(std::move(action), race, value);
    std::unique_ptr<PlannedCall> deadline;
    if (!race->settled) {
        deadline = timers.callAfter(limit, [race] {
            if (race->settled) return;
            race->timedOut = true;
            race->settle();
        });
        co_await qCoro(race.get(), &RemoteRace::done);
    }
    deadline.reset();
    if (race->timedOut) throw onTimeout();
    if (race->failure) std::rethrow_exception(race->failure);
    if constexpr (!std::is_void_v<T>) co_return std::move(**value);
}

}  // namespace sk
