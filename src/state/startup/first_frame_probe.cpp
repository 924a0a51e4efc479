#include "state/startup/first_frame_probe.h"

#include "core/logging/log.h"

#include <QEvent>
#include <QMetaObject>

namespace sk {
namespace {

void logFrameLine(const QString& line) { log(line, QStringLiteral("Main")); }

}  // namespace

FirstFrameProbe::FirstFrameProbe(QObject& window) : window_(window) {
    logFrameLine(QStringLiteral("Showing the first window..."));
    window_.installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Paint) {
        window_.removeEventFilter(this);
        // The whole window is painted within the handling of this event; the line follows it.
        QMetaObject::invokeMethod(this, [] { logFrameLine(QStringLiteral("First window shown")); },
                                  Qt::QueuedConnection);
    }
    return false;
}

}  // namespace sk
