/*
 * Formats log records and passes them to the current sink, or to standard error when none is set.
 * One mutex guards both the choice of sink and the write, so records from several threads do not
 * interleave and a sink cannot be swapped during a write.
 */
#include "core/logging/log.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

namespace sk {
namespace {

class StandardErrorSink final : public LogSink {
public:
    void write(const LogRecord& record) override {
        const QByteArray line = formatLogLine(record).toUtf8() + '\n';
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    }
};

QMutex& sinkMutex() {
    static QMutex mutex;
    return mutex;
}

StandardErrorSink& standardErrorSink() {
    static StandardErrorSink sink;
    return sink;
}

LogSink* currentSink = nullptr;  // guarded by sinkMutex(); null means standard error

QString levelName(LogLevel level) {
    switch (level) {
    case LogLevel::fine: return QStringLiteral("FINE");
    case LogLevel::info: return QStringLiteral("INFO");
    case LogLevel::warning: return QStringLiteral("WARNING");
    case LogLevel::severe: return QStringLiteral("SEVERE");
    }
    // Reached only by a value outside the enum: 850 gives "850".
    return QString::number(static_cast<int>(level));
}

}  // namespace

QString formatLogLine(const LogRecord& record) {
    // The three-argument arg() substitutes in one pass, so a "%1" inside a message stays as it is.
    // A failure reads like "[WARNING] Main: text error=reason".
    QString line = QStringLiteral("[%1] %2: %3").arg(levelName(record.level), record.component, record.message);
    if (!record.error.isEmpty()) line += QStringLiteral(" error=") + record.error;
    if (!record.stackTrace.isEmpty()) line += QLatin1Char('\n') + record.stackTrace;
    return line;
}

void log(const LogRecord& record) {
    // Held through write(): a sink that calls log() from there would deadlock, as the mutex is not
    // recursive.
    QMutexLocker lock(&sinkMutex());
    (currentSink ? *currentSink : static_cast<LogSink&>(standardErrorSink())).write(record);
}

void log(const QString& message, const QString& component, LogLevel level, const QString& error,
         const QString& stackTrace) {
    log(LogRecord{message, component, level, error, stackTrace});
}

// Guards nest, each restoring the sink it found, so they must be destroyed in reverse order of
// creation. A null sink selects standard error.
ScopedLogSink::ScopedLogSink(LogSink* sink) {
    QMutexLocker lock(&sinkMutex());
    previous_ = currentSink;
    currentSink = sink;
}

ScopedLogSink::~ScopedLogSink() {
    QMutexLocker lock(&sinkMutex());
    currentSink = previous_;
}

}  // namespace sk
