/*
 * Settles the process's time zone through the TZ variable, whose value later tells systemTimeZone
 * whether it may keep its first answer.
 */
#include "core/time/system_time_zone.h"

#include <QtGlobal>

#include <ctime>

namespace sk {
namespace {

constexpr char kZoneFileReadOnce[] = ":/etc/localtime";

}  // namespace

void readSystemTimeZoneOnce() {
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", kZoneFileReadOnce);
    tzset();
}

QTimeZone systemTimeZone() {
    if (qgetenv("TZ") != kZoneFileReadOnce) return QTimeZone::systemTimeZone();
    static const QTimeZone readOnce = QTimeZone::systemTimeZone();
    return readOnce;
}

}  // namespace sk
