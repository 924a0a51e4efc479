#pragma once

namespace sk {

// Has the C library read the system's time zone once for the life of the process. With TZ unset,
// glibc looks at /etc/localtime again on every local-time conversion (a file system call each), and
// libzip converts the date of every ZIP member so: a package of 65,535 members spent two thirds of
// its opening there. TZ is set to ":/etc/localtime", the same zone as before, which Qt reads as the
// system zone too; a TZ the user set is left as it is. Call it first in main, before any thread.
void readSystemTimeZoneOnce();

}  // namespace sk
