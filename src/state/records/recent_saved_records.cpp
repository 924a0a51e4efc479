/*
 * Picks the newest saved records for a short list and turns the time since a save into a count and
 * a unit.
 */
#include "state/records/recent_saved_records.h"

#include <algorithm>

namespace sk {

SavedRecordList recentSavedRecords(const SavedRecordList& records) {
    // A copy of the entries, as sorting must not reorder the caller's list.
    SavedRecordList::Records recent(records.begin(), records.end());
    const auto newer = [](const SharedSavedRecord& a, const SharedSavedRecord& b) {
        if (a->savedAt != b->savedAt) return a->savedAt > b->savedAt;
        return a->id < b->id;
    };
    // With fewer than 15 records the limit is their number, which keeps the middle iterator within
    // range.
    const std::size_t kept = std::min(kRecentSavedRecordLimit, recent.size());
    std::partial_sort(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(kept), recent.end(), newer);
    recent.resize(kept);
    return recent;
}

// 3,100 days make 103 months, shown as 99.
RecordAge recentSavedRecordAge(const Timestamp& savedAt, const Timestamp& now) {
    RecordAge age = elapsedAge(savedAt, now);
    if (age.unit == RecordAge::Unit::months) age.count = std::min(age.count, 99);
    return age;
}

RecordAge elapsedAge(const Timestamp& since, const Timestamp& now) {
    const std::int64_t seconds = (now.microsecondsSinceEpoch() - since.microsecondsSinceEpoch()) / 1'000'000;
    // Also catches negative spans, from a `since` later than `now`.
    if (seconds < 60) return {};
    const std::int64_t minutes = seconds / 60;
    if (minutes < 60) return {RecordAge::Unit::minutes, int(minutes)};
    const std::int64_t hours = minutes / 60;
    if (hours < 24) return {RecordAge::Unit::hours, int(hours)};
    const std::int64_t days = hours / 24;
    if (days == 1) return {RecordAge::Unit::yesterday, 1};
    if (days < 7) return {RecordAge::Unit::days, int(days)};
    // Tested before weeks: 29 days give 4 weeks, 30 days give 1 month.
    if (days >= 30) return {RecordAge::Unit::months, int(days / 30)};
    return {RecordAge::Unit::weeks, int(days / 7)};
}

}  // namespace sk
