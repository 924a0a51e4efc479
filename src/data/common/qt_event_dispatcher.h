#pragma once

#include "borvstore/box/change_notifier.h"

class QObject;

namespace sk {

// Delivers the box store's change events through the Qt event loop of the context's thread,
// one queued call per event, in emission order. A listener therefore never runs inside the
// write that caused the change, and a write made by a listener is never re-entered. Deliveries
// still queued when the context goes away are dropped with it. The default context is the
// application object.
borv::EventDispatcher qtEventDispatcher(QObject* context = nullptr);

}  // namespace sk
