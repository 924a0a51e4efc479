#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <utility>

namespace sk::test {

// Runs the event loop until the task is done and gives its value; unlike QCoro::waitFor it
// takes values without a default constructor, such as Result.
template <class T>
T awaitTask(QCoro::Task<T>&& task) {
    auto wrapped = std::move(task).then([](T value) { return std::optional<T>(std::move(value)); });
    return *QCoro::waitFor(std::move(wrapped));
}

}  // namespace sk::test
