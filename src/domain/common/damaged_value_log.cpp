/*
 * Passes a warning on to the log only if its `what` is not yet in a process-wide set.
 */
#include "domain/common/damaged_value_log.h"

#include "core/logging/log.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace sk {

void logDamagedStoredValueOnce(const QString& what, const QString& readAs) {
    static QMutex mutex;
    static QSet<QString> reported;
    {
        // One lock spans test and insert, so two threads cannot both report the same `what`; it is
        // released before logging.
        const QMutexLocker lock(&mutex);
        if (reported.contains(what)) return;
        reported.insert(what);
    }
    log(QStringLiteral("damaged value read as its default what=") + what + QStringLiteral(" readAs=") + readAs,
        QStringLiteral("StoredValues"), LogLevel::warning);
}

}  // namespace sk
