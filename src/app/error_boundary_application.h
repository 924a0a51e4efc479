#pragma once

#include <QApplication>

namespace sk {

// The program's application object: an error that escapes the handling of an event (a click, a
// timer, a queued call) is logged under "ErrorBoundary" and the program goes on, instead of
// ending the process with the teacher's unsaved work. Qt's own warnings and errors go to the
// same log.
class ErrorBoundaryApplication final : public QApplication {
public:
    ErrorBoundaryApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace sk
