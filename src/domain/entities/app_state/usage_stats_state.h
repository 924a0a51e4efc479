#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/app_state/usage_kinds.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace sk {

// Counts by counter key, in the order the keys first appeared (the order they are written in).
class UsageCounters {
public:
    using Entry = std::pair<QString, std::int64_t>;

    UsageCounters() = default;
    UsageCounters(std::initializer_list<Entry> entries);

    // The count of the key; 0 when absent.
    std::int64_t value(const QString& key) const;
    // Adds to the key's count (saturating), appending the key when new.
    void add(const QString& key, std::int64_t amount);
    // Drops the keys whose count is 0 or below, keeping the order of the others.
    void removeNonPositive();

    const std::vector<Entry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.empty(); }

    bool operator==(const UsageCounters&) const = default;

private:
    std::vector<Entry> entries_;
};

// The counts of one UTC calendar day.
struct UsageDailyBucket {
    Timestamp date;  // midnight UTC of the day
    UsageCounters counters;

    std::int64_t counter(const QString& key) const { return counters.value(key); }
    bool operator==(const UsageDailyBucket&) const = default;
};

// One recorded action, as the recent-activity views list it.
struct UsageRecentEvent {
    QString id;
    Timestamp timestamp;
    UsageEventKind kind = UsageEventKind::completed;
    UsageSubjectKind subject = UsageSubjectKind::savedRecord;
    std::optional<QString> subjectId;
    std::optional<QString> subjectLabel;
    std::vector<std::pair<QString, QString>> metadata;  // keys and values never empty

    bool operator==(const UsageRecentEvent&) const = default;
};

// The local record of what the teacher does in the program: lifetime counters, per-day
// counters and the recent events. Every change goes through recordAction or normalized.
struct UsageStatsState {
    static constexpr int kMaxDailyBuckets = 90;
    static constexpr int kMaxRecentEvents = 20'000;
    // The counter that every recorded action raises by one.
    static inline const QString kActionsTotal = QStringLiteral("actions_total");

    int schemaVersion = 1;
    std::optional<Timestamp> firstTrackedAt;
    std::optional<Timestamp> lastUpdatedAt;
    UsageCounters lifetimeCounters;
    std::vector<UsageDailyBucket> dailyBuckets;  // ascending by date
    std::vector<UsageRecentEvent> recentEvents;  // newest first

    static UsageStatsState empty() { return {}; }

    // The lifetime count of the key; 0 when absent.
    std::int64_t counter(const QString& key) const { return lifetimeCounters.value(key); }

    // The state after one action at `time`: "actions_total" and every positive delta added to
    // the lifetime counters and to the bucket of the time's UTC day (the time, not the
    // event's own timestamp, picks the day), the event put first, then normalised.
    UsageStatsState recordAction(const UsageRecentEvent& event, const UsageCounters& deltas,
                                 Timestamp time) const;

    // Only positive lifetime counters; buckets ascending by date, the latest 90; events newest
    // first (equal times keep their order), the newest 20,000.
    UsageStatsState normalized() const;

    bool operator==(const UsageStatsState&) const = default;
};

// Midnight UTC of the time's UTC calendar day.
Timestamp utcDayStart(Timestamp time);

}  // namespace sk
