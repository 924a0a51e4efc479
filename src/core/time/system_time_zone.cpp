#include "core/time/system_time_zone.h"

#include <QtGlobal>

#include <ctime>

namespace sk {

void readSystemTimeZoneOnce() {
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    tzset();
}

}  // namespace sk
