#include "core/time/timestamp.h"

#include <QTimeZone>

namespace sk {

Timestamp Timestamp::fromDateTime(const QDateTime& dateTime) {
    return fromMicrosecondsSinceEpoch(dateTime.toMSecsSinceEpoch() * 1000,
                                      dateTime.timeSpec() == Qt::UTC);
}

QDateTime Timestamp::toDateTime() const {
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch(), QTimeZone::utc());
    return utc_ ? utc : utc.toLocalTime();
}

}  // namespace sk
