/*
 * Stores log records in a list that tests can search. The mutex covers adding and copying, and the
 * searches walk a copy from records(), so new records may arrive meanwhile.
 */
#include "support/log_capture.h"

#include <QMutexLocker>

namespace sk::test {

// The guard is the last member, so the mutex and the list exist before it is given this sink.
LogCapture::LogCapture() : guard_(this) {}

void LogCapture::write(const LogRecord& record) {
    QMutexLocker lock(&mutex_);
    records_.append(record);
}

QList<LogRecord> LogCapture::records() const {
    QMutexLocker lock(&mutex_);
    return records_;
}

QList<LogRecord> LogCapture::withPrefix(const QString& prefix) const {
    QList<LogRecord> matching;
    for (const LogRecord& record : records())
        if (record.message.startsWith(prefix)) matching.append(record);
    return matching;
}

bool LogCapture::contains(const QString& message) const {
    for (const LogRecord& record : records())
        if (record.message == message) return true;
    return false;
}

}  // namespace sk::test
