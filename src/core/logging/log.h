#pragma once

#include <QString>

namespace sk {

// Levels in the scale the logs are read with; 900 marks a warning.
enum class LogLevel : int { fine = 500, info = 800, warning = 900, severe = 1000 };

struct LogRecord {
    QString message;    // names the operation, then key=value pairs
    QString component;  // "DataLayer", "InlineFillController", ...
    LogLevel level = LogLevel::info;
    QString error;       // text of the error on failures, else empty
    QString stackTrace;  // stack text on failures, else empty

    bool operator==(const LogRecord&) const = default;
};

// Where log records go. The default sink writes one line per record to standard error.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const LogRecord& record) = 0;
};

// The one logging call. Safe from any thread.
void log(const QString& message, const QString& component, LogLevel level = LogLevel::info,
         const QString& error = {}, const QString& stackTrace = {});
void log(const LogRecord& record);

// Replaces the sink for as long as the returned guard lives (tests capture records this way);
// the sink must outlive the guard.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink* sink);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink* previous_;
};

// The line the standard-error sink writes for a record.
QString formatLogLine(const LogRecord& record);

}  // namespace sk
