#pragma once

#include "core/logging/log.h"

#include <QList>
#include <QMutex>

namespace sk::test {

// Collects every log record written while it lives, instead of standard error.
class LogCapture final : public LogSink {
public:
    LogCapture();
    void write(const LogRecord& record) override;

    QList<LogRecord> records() const;
    // Records whose message starts with the prefix.
    QList<LogRecord> withPrefix(const QString& prefix) const;
    bool contains(const QString& message) const;

private:
    mutable QMutex mutex_;
    QList<LogRecord> records_;
    ScopedLogSink guard_;
};

}  // namespace sk::test
