/*
 * Logs a line after an object's first paint, using an event filter that removes itself at that
 * paint and a queued call that writes the line.
 */
#include "state/startup/first_frame_probe.h"

#include "core/logging/log.h"

#include <QEvent>
#include <QMetaObject>

#include <utility>

namespace sk {
namespace {

void logFrameLine(const QString& line) { log(line, QStringLiteral("Main")); }

}  // namespace

FirstFrameProbe::FirstFrameProbe(QObject& window) : watched_(window), shownLine_(QStringLiteral("First window shown")) {
    logFrameLine(QStringLiteral("Showing the first window..."));
    watched_.installEventFilter(this);
}

FirstFrameProbe::FirstFrameProbe(QObject& watched, QString shownLine)
    : QObject(&watched), watched_(watched), shownLine_(std::move(shownLine)) {
    watched_.installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &watched_ && event->type() == QEvent::Paint) {
        // Removed before the line is queued, so later paints can't log it again.
        watched_.removeEventFilter(this);
        // The whole frame is painted within the handling of this event; the line follows it.
        QMetaObject::invokeMethod(this, [line = shownLine_] { logFrameLine(line); }, Qt::QueuedConnection);
    }
    // False passes the event on, so the watched object still paints.
    return false;
}

}  // namespace sk
