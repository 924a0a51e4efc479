#pragma once

#include "core/logging/log.h"

#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace sk {

// Runs `work` (which owns copies of its input) in a short-lived background worker and awaits its
// result. An exception in it prints the debug line "<whatFailed>: <error>" and gives none.
template <class T, class Work>
QCoro::Task<std::optional<T>> runInBackground(const char* whatFailed, Work work) {
    QString failure;
    QFuture<std::optional<T>> future =
        QtConcurrent::run([work = std::move(work), &failure]() -> std::optional<T> {
            try {
                return work();
            } catch (const std::exception& error) {
                failure = QString::fromUtf8(error.what());
            } catch (...) {
                failure = QStringLiteral("unknown error");
            }
            return std::nullopt;
        });
    std::optional<T> result = co_await future;
    if (!failure.isEmpty())
        log(QString::fromUtf8(whatFailed) + QStringLiteral(": ") + failure, QString(), LogLevel::fine);
    co_return result;
}

}  // namespace sk
