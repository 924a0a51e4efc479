#pragma once

#include "core/logging/log.h"

#include <QFutureWatcher>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace sk {

// Runs `work` (which owns copies of its input) in a short-lived background worker and awaits its
// result. An exception in it prints the debug line "<whatFailed>: <error>" and gives none. The
// caller always goes on in a later turn of the event loop, also when the worker was done before
// it was awaited: what the caller showed meanwhile (a "processing" look) is there to be painted,
// however quick the machine.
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
    QFutureWatcher<std::optional<T>> watcher;
    watcher.setFuture(future);  // a future already done is reported through the event loop too
    co_await qCoro(&watcher, &QFutureWatcherBase::finished);
    std::optional<T> result = future.result();
    if (!failure.isEmpty())
        log(QString::fromUtf8(whatFailed) + QStringLiteral(": ") + failure, QString(), LogLevel::fine);
    co_return result;
}

}  // namespace sk
