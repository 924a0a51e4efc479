/*
 * Merges a class's saved records and log entries into one list of items, newest first, and words
 * their ages and the header's count. Items are gathered whole, given a creation item if the log
 * has none, then sorted and only then filtered, so the filter can't affect whether the creation
 * item is made. Texts are fixed against the `now` passed in; a label ages only when the timeline
 * is built again.
 */
#include "features/classes/class_detail_tabs/class_timeline.h"

#include "application/activity/activity_log_titles.h"
#include "domain/text/date_pattern_format.h"
#include "features/classes/class_texts.h"
#include "features/records/records_texts.h"

#include <QDateTime>

#include <algorithm>
#include <iterator>

namespace sk {
namespace {

constexpr std::int64_t kMicrosPerMinute = 60'000'000LL;
constexpr ActivityLogLanguage kActivityLogLanguages[] = {ActivityLogLanguage::english, ActivityLogLanguage::malay};

// Goes through local time because "today" is the user's calendar day, not the UTC one.
QDate localDateOf(const Timestamp& time) {
    return QDateTime::fromMSecsSinceEpoch(time.millisecondsSinceEpoch()).toLocalTime().date();
}

// The entry that says the class was made, in whichever language it was written.
bool isCreationEntryOf(const ActivityLogEntry& entry, const QString& classId) {
    if (entry.classGroupId != classId) return false;
    const QString title = entry.title.trimmed();
    return std::any_of(std::begin(kActivityLogLanguages), std::end(kActivityLogLanguages), [&title](auto language) {
        return title.compare(ActivityLogTitles(language).classCreated(), Qt::CaseInsensitive) == 0;
    });
}

// An inactive filter lets every time through without being asked for a date match.
bool passes(const RecordFilterOptions& filter, const Timestamp& time) {
    return !filter.isActive() || filter.matchesDate(time.toDateTime());
}

}  // namespace

ClassTimeline buildClassTimeline(const ClassGroup& group, const SavedRecordList& records,
                                 const std::vector<ActivityLogEntry>& entries, const RecordFilterOptions& filter,
                                 const Timestamp& now) {
    ClassTimeline timeline;
    timeline.filtered = filter.isActive();
    timeline.recordCount = int(records.size());
    std::vector<ClassTimelineItem> items;
    // The extra one is room for the creation item.
    items.reserve(records.size() + entries.size() + 1);
    for (const SharedSavedRecord& record : records) {
        // Only records are counted, so log entries never show up in "Showing 1 of 3".
        if (passes(filter, record->savedAt)) ++timeline.matchingRecordCount;
        items.push_back({ClassTimelineItem::Kind::record, record->templateSnapshot.title,
                         formatLocalMediumDateTime(record->savedAt), classTimelineTimeLabel(record->savedAt, now),
                         record->savedAt, record->id});
    }
    bool creationLogged = false;
    for (const ActivityLogEntry& entry : entries) {
        // Looks at every entry, even one the filter later drops; otherwise a filter hiding the
        // logged creation would bring in a second one.
        creationLogged = creationLogged || isCreationEntryOf(entry, group.id);
        // A subtitle of spaces alone counts as empty; any other is shown untrimmed.
        const QString subtitle = entry.subtitle.trimmed().isEmpty() ? group.name : entry.subtitle;
        items.push_back({ClassTimelineItem::Kind::activity, entry.title, subtitle,
                         classTimelineTimeLabel(entry.timestamp, now), entry.timestamp, {}});
    }
    if (!creationLogged) {
        items.push_back({ClassTimelineItem::Kind::classCreated, ClassTexts::tr("Class created"), group.name,
                         classTimelineTimeLabel(group.createdAt, now), group.createdAt, {}});
    }
    // Items of equal time keep the order they were added in: records, then log entries, then the
    // creation item.
    std::stable_sort(items.begin(), items.end(), [](const ClassTimelineItem& a, const ClassTimelineItem& b) {
        return a.time.microsecondsSinceEpoch() > b.time.microsecondsSinceEpoch();
    });
    for (ClassTimelineItem& item : items) {
        if (passes(filter, item.time)) timeline.items.push_back(std::move(item));
    }
    return timeline;
}

QString classTimelineTimeLabel(const Timestamp& time, const Timestamp& now) {
    // Division drops the fraction, so 119 seconds is 1 minute; a time ahead of `now` gives zero or
    // less and reads as just now.
    const std::int64_t minutes = (now.microsecondsSinceEpoch() - time.microsecondsSinceEpoch()) / kMicrosPerMinute;
    if (minutes < 1) return RecordsTexts::age({RecordAge::Unit::justNow, 0});
    if (minutes < 60) return RecordsTexts::age({RecordAge::Unit::minutes, int(minutes)});
    const std::int64_t hours = minutes / 60;
    // At 01:00, a time of 22:00 the evening before is 3 hours old but on another date, so it falls
    // through to the days below.
    if (hours < 24 && localDateOf(time) == localDateOf(now)) return RecordsTexts::age({RecordAge::Unit::hours, int(hours)});
    // Days are full 24-hour spans: 47 hours is 1 day. The 3-hour case above gives 0 and is raised
    // to 1 at the end.
    const std::int64_t days = hours / 24;
    if (days > 6) return formatLocalMediumDateTime(time);
    return RecordsTexts::age({RecordAge::Unit::days, int(std::max<std::int64_t>(days, 1))});
}

QString classTimelineCountText(const ClassTimeline& timeline) {
    if (timeline.filtered)
        return ClassTexts::tr("Showing %1 of %2").arg(timeline.matchingRecordCount).arg(timeline.recordCount);
    return QLatin1Char('(') + RecordsTexts::recordCount(timeline.recordCount) + QLatin1Char(')');
}

}  // namespace sk
