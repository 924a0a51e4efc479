#pragma once

#include "core/time/timestamp.h"

#include <QString>

#include <cstdint>

namespace sk {

// The name a saved record's package goes by: its save time in local time as
// "hh-mm-AM Wkd-DD-Mon-YYYY.krcd" ("03-07-PM Tue-05-Mar-2024.krcd"), the hour on the 12-hour clock
// (0 and 12 both written 12), English day and month names in every language.
QString recordPackageFileName(const Timestamp& savedAt);
// The same name as the record lists show it: the day and month abbreviated in the default
// formatting locale ("03-07-PM Sel-05-Mac-2024.krcd" in Malay).
QString recordPackageDisplayName(const Timestamp& savedAt);

// The size of a record package: kilobytes below 1,048,576 bytes, else megabytes; one decimal
// below 10 ("1.0 KB", "9.8 MB") and none from 10 on ("10 KB", "15 MB").
QString recordPackageSizeText(std::int64_t bytes);

}  // namespace sk
