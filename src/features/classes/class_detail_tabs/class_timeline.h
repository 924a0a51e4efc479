#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/app_state/activity_log_state.h"
#include "domain/entities/class_group.h"
#include "domain/entities/saved_record_list.h"
#include "ui/filters/record_filter_options.h"

#include <QString>

#include <vector>

namespace sk {

// One entry of a class's timeline, with its texts worked out when the timeline is built.
struct ClassTimelineItem {
    enum class Kind {
        record,        // a saved record: opens it, carries the "Complete" badge
        activity,      // an activity-log entry: does nothing when chosen
        classCreated,  // the start of a class whose creation was never logged
    };
    Kind kind = Kind::activity;
    QString title;
    QString subtitle;
    QString timeLabel;
    Timestamp time;    // what the timeline is ordered and filtered by
    QString recordId;  // a record item's record; empty for the others

    bool operator==(const ClassTimelineItem&) const = default;
};

// What the history tab shows of a class: its items, newest first, and the counts of its header.
struct ClassTimeline {
    std::vector<ClassTimelineItem> items;
    int recordCount = 0;
    int matchingRecordCount = 0;  // the records the filter lets through; all without a filter
    bool filtered = false;

    bool operator==(const ClassTimeline&) const = default;
};

// The timeline of a class from its saved records (any order) and its activity-log entries: one
// item per record (titled by its form, the saved date and time below) and per entry (its title,
// its subtitle or else the class name), and "Class created" at the class's creation time when no
// entry of this class is titled "Created class." or "Kelas dicipta." (trimmed, in any case). Sorted by time, newest
// first; with an active filter only the items of its days are kept. Labels are relative to `now`.
ClassTimeline buildClassTimeline(const ClassGroup& group, const SavedRecordList& records,
                                 const std::vector<ActivityLogEntry>& entries, const RecordFilterOptions& filter,
                                 const Timestamp& now);

// How long ago the time was, in the installed language: "Just now" under a minute (or ahead of
// `now`), whole minutes under an hour, whole hours under a day while on today's local date, then
// whole days up to 6 (an earlier date less than a day ago counts as "1 day ago"), and from 7 days
// the local date and time ("Jan 5, 2024 3:04 PM").
QString classTimelineTimeLabel(const Timestamp& time, const Timestamp& now);

// The header's count: "(3 records)" without a filter, "Showing 1 of 3" with one.
QString classTimelineCountText(const ClassTimeline& timeline);

}  // namespace sk
