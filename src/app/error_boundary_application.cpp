/*
 * Brings two streams of trouble into the program's log: exceptions that leave an event handler,
 * caught in notify, and Qt's messages, caught by a handler installed for the whole process.
 */
#include "app/error_boundary_application.h"

#include "core/logging/log.h"
#include "data/common/repository_guard.h"

namespace sk {
namespace {

const QString kErrorBoundary = QStringLiteral("ErrorBoundary");

void logQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        log(message, QStringLiteral("Qt"));
        return;
    case QtWarningMsg:
        log(QStringLiteral("Qt warning: ") + message, kErrorBoundary, LogLevel::warning);
        return;
    case QtCriticalMsg:
    // Qt ends the process once the handler returns from a fatal message, so this entry is the last
    // chance to record it.
    case QtFatalMsg:
        log(QStringLiteral("Qt error: ") + message, kErrorBoundary, LogLevel::severe);
        return;
    }
}

}  // namespace

ErrorBoundaryApplication::ErrorBoundaryApplication(int& argc, char** argv) : QApplication(argc, argv) {
    qInstallMessageHandler(logQtMessage);
}

bool ErrorBoundaryApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        log(QStringLiteral("Uncaught error: ") + currentExceptionText(), kErrorBoundary, LogLevel::severe);
        // The event counts as not handled, and the event loop goes on with the next one.
        return false;
    }
}

}  // namespace sk
