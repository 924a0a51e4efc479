#pragma once

#include "state/home/home_lists.h"

#include <QHash>

#include <limits>
#include <span>
#include <vector>

namespace sk {

// The records each form has and its newest save, kept from one records list to the next, so that
// a save changes the counts by the records it added or replaced instead of every record being
// counted again. It answers what `buildRecentFormUsage` answers over the same list.
class HomeFormUsageTally {
public:
    // Past this many records that differ from the last list, every record is counted again.
    static constexpr std::size_t kMostChangedRecords = 512;

    // Follows `records` (live or deleted, newest save first, as the records stream hands them out):
    // the records it shares with the last list at its start and end are kept, those between are
    // taken out of the counts and the new ones put in.
    void follow(const SavedRecordList& records);
    // At most 5 of `forms` (the active forms) as buildRecentFormUsage ranks them.
    std::vector<RecentFormUsage> recentUsage(const std::vector<CombinedFormItem>& forms) const;

private:
    // Older than every save: a form's newest before any of its records is counted.
    static constexpr Timestamp kNoSave = Timestamp::fromMicrosecondsSinceEpoch(std::numeric_limits<std::int64_t>::min());

    struct FormCount {
        int records = 0;
        Timestamp newest = kNoSave;  // of the records counted
    };

    void countIn(const SavedRecord& record);
    void countAgain();
    // False when a form lost its newest record to no newer one: its newest is unknown.
    bool applyChange(std::span<const SharedSavedRecord> removed, std::span<const SharedSavedRecord> added);
    // Where each of `forms` first has a record in the followed list.
    QHash<QString, std::size_t> firstRecordPositions(const QList<QString>& forms) const;

    QHash<QString, FormCount> byForm_;
    SavedRecordList followed_;
};

}  // namespace sk
