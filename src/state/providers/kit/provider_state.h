#pragma once

#include <QObject>

namespace sk {

// The one QObject base of the states that providers publish (the asynchronous value of a stream
// or future provider, the value of a value notifier): it carries the `changed` signal, so that
// the typed states over it need no meta-object of their own. Main thread only.
class ProviderState : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The state took a different value; emitted only on a real change.
    void changed();
};

}  // namespace sk
