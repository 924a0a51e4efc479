#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/saved_record_list.h"

#include <QString>

#include <cstddef>

namespace sk {

// The records browser's root lists this many of the newest records.
inline constexpr std::size_t kRecentSavedRecordLimit = 15;

// The newest `kRecentSavedRecordLimit` of the records, newest first; records saved at the same
// instant by id, in text order.
SavedRecordList recentSavedRecords(const SavedRecordList& records);

// How long ago a recent record was saved, in the unit its label names.
struct RecordAge {
    enum class Unit { justNow, minutes, hours, yesterday, days, weeks, months };
    Unit unit = Unit::justNow;
    int count = 0;  // minutes, hours, days, weeks or months; 1 for yesterday

    bool operator==(const RecordAge&) const = default;
};
// The first that holds: under a minute (or in the future) just now; whole minutes under 60; whole
// hours under 24; one whole day yesterday; days under 7; from 30 days whole months of 30 days (1
// to 99); else whole weeks.
RecordAge recentSavedRecordAge(const Timestamp& savedAt, const Timestamp& now);
// The same rules without a cap on the months, as the home page's lists give every time
// ("400 days ago" is 13 months).
RecordAge elapsedAge(const Timestamp& since, const Timestamp& now);

}  // namespace sk
