/*
 * Posts each delivery as a queued call on the target; the QPointer turns null once that object is
 * destroyed, and later deliveries do nothing.
 */
#include "data/common/qt_event_dispatcher.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace sk {

borv::EventDispatcher qtEventDispatcher(QObject* context) {
    QPointer<QObject> target = context ? context : QCoreApplication::instance();
    return [target](std::function<void()> delivery) {
        if (!target) return;
        QMetaObject::invokeMethod(target.data(), std::move(delivery), Qt::QueuedConnection);
    };
}

}  // namespace sk
