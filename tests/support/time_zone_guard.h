#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <unicode/timezone.h>

#include <ctime>

namespace sk::test {

// Local time is that of `zone` ("Asia/Kuala_Lumpur") while the guard lives, so that what a test
// writes or shows in local time is the same on every machine. ICU keeps a default zone of its own,
// read once: it is set anew too, so that date patterns follow the guard.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* zone) : before_(qgetenv("TZ")), hadZone_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
        icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
    }
    ~TimeZoneGuard() {
        if (hadZone_) qputenv("TZ", before_);
        else qunsetenv("TZ");
        tzset();
        icu::TimeZone::adoptDefault(icu::TimeZone::detectHostTimeZone());
    }
    TimeZoneGuard(const TimeZoneGuard&) = delete;
    TimeZoneGuard& operator=(const TimeZoneGuard&) = delete;

private:
    QByteArray before_;
    bool hadZone_;
};

}  // namespace sk::test
