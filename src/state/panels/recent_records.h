#pragma once

#include "domain/entities/saved_record_list.h"

#include <QString>

#include <cstddef>

namespace sk {

// The records panel lists this many of the teacher's own records.
inline constexpr std::size_t kRecentRecordLimit = 30;

// The `limit` most recently saved of `records`, newest first; records saved at the same time
// keep their incoming order.
SavedRecordList newestRecords(const SavedRecordList& records, std::size_t limit = kRecentRecordLimit);

// The second line of a recent record: its save time in local time, written with the skeletons
// "yMMMd" and "jm" of the default formatting locale; after the class name and " - " when the
// record was saved for a class with a name.
QString recentRecordSubtitle(const SavedRecord& record);

}  // namespace sk
