#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace sk::test {

// Local time is that of `zone` ("Asia/Kuala_Lumpur") while the guard lives, so that what a test
// writes or shows in local time is the same on every machine.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* zone) : before_(qgetenv("TZ")), hadZone_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard() {
        if (hadZone_) qputenv("TZ", before_);
        else qunsetenv("TZ");
        tzset();
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    QByteArray before_;
    bool hadZone_;
};

}  // namespace sk::test
