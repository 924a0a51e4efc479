/*
 * Converts the stored instant to the given zone before formatting, so the date as well as the hour
 * follows that zone.
 */
#include "application/export/export_time_text.h"

#include <QDateTime>

namespace sk {

QString exportDateTimeText(const Timestamp& time, const QTimeZone& localZone) {
    return QDateTime::fromMSecsSinceEpoch(time.millisecondsSinceEpoch(), localZone)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace sk
