#pragma once

#include <qcoro/qcorotask.h>

#include <QString>

#include <exception>
#include <optional>
#include <utility>

namespace sk::test {

// Runs the event loop until the task is done and gives the text of the exception it ended with,
// or none when it finished normally. (QCoro::waitFor never returns from a task that throws.)
template <class T>
std::optional<QString> failureOf(QCoro::Task<T>&& task) {
    auto caught = [](QCoro::Task<T> running) -> QCoro::Task<std::optional<QString>> {
        try {
            co_await std::move(running);
        } catch (const std::exception& error) {
            co_return QString::fromUtf8(error.what());
        }
        co_return std::nullopt;
    };
    return QCoro::waitFor(caught(std::move(task)));
}

}  // namespace sk::test
