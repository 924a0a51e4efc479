#include "state/startup/after_first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <utility>

namespace sk {
namespace {

const QEvent::Type kRunWork = QEvent::Type(QEvent::registerEventType());

}  // namespace

AfterFirstFrame::AfterFirstFrame(std::function<void()> work, std::chrono::milliseconds latest) : work_(std::move(work)) {
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(latest, this, &AfterFirstFrame::run);
}

AfterFirstFrame::~AfterFirstFrame() {
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        QCoreApplication::instance()->removeEventFilter(this);
        // Posted at low priority, as a repaint is: the calls that the frame's painting queues
        // (posted at normal priority, after this filter has run) are handled before it.
        QCoreApplication::postEvent(this, new QEvent(kRunWork), Qt::LowEventPriority);
    }
    return false;
}

void AfterFirstFrame::customEvent(QEvent* event) {
    if (event->type() == kRunWork) run();
}

void AfterFirstFrame::run() {
    QCoreApplication::instance()->removeEventFilter(this);
    if (work_) std::exchange(work_, {})();
}

}  // namespace sk
