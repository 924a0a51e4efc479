#pragma once

#include <QTimeZone>

namespace sk {

// Has the C library read the system's time zone once for the life of the process. With TZ unset,
// glibc looks at /etc/localtime again on every local-time conversion (a file system call each), and
// libzip converts the date of every ZIP member so: a package of 65,535 members spent two thirds of
// its opening there. TZ is set to ":/etc/localtime", the same zone as before, which Qt reads as the
// system zone too; a TZ the user set is left as it is. Call it first in main, before any thread.
void readSystemTimeZoneOnce();

// The system's time zone as QTimeZone::systemTimeZone() gives it. While TZ is what
// readSystemTimeZoneOnce sets, the zone is the one read at the first call, as the C library's is:
// Qt would look at /etc/localtime again on every call (three file system calls, some ten
// microseconds). Under any other TZ, or none, Qt is asked each time. Any thread.
QTimeZone systemTimeZone();

}  // namespace sk
