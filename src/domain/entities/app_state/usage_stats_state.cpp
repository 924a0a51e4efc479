/*
 * Keeps usage statistics as values: recordAction copies the state, raises the lifetime and the
 * day's counters through the same addAction, puts the event in front and lets normalized sort and
 * trim the copy. The state it is called on never changes, so the caller has to keep the returned
 * one.
 */
#include "domain/entities/app_state/usage_stats_state.h"

#include "domain/entities/app_state/newest_first.h"

#include <algorithm>
#include <limits>

namespace sk {
namespace {

constexpr std::int64_t kMicrosPerDay = 86'400'000'000;

// Zero and negative deltas are skipped, so recording never lowers a count: deltas a = 2, b = -1
// raise "actions_total" by 1 and a by 2 and leave b alone.
void addAction(UsageCounters& counters, const UsageCounters& deltas) {
    counters.add(UsageStatsState::kActionsTotal, 1);
    for (const auto& [key, delta] : deltas.entries()) {
        if (delta > 0) counters.add(key, delta);
    }
}

}  // namespace

UsageCounters::UsageCounters(std::initializer_list<Entry> entries) {
    for (const auto& [key, amount] : entries) add(key, amount);
}

std::int64_t UsageCounters::value(const QString& key) const {
    for (const auto& [candidate, count] : entries_) {
        if (candidate == key) return count;
    }
    return 0;
}

void UsageCounters::add(const QString& key, std::int64_t amount) {
    for (auto& [candidate, count] : entries_) {
        if (candidate != key) continue;
        // On overflow the builtin has already stored the wrapped sum in `count`, so the limit is
        // written over it; the sign of `amount` tells which end was passed.
        if (__builtin_add_overflow(count, amount, &count))
            count = amount > 0 ? std::numeric_limits<std::int64_t>::max()
                               : std::numeric_limits<std::int64_t>::min();
        return;
    }
    entries_.emplace_back(key, amount);
}

void UsageCounters::removeNonPositive() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.second <= 0; });
}

Timestamp utcDayStart(Timestamp time) {
    const std::int64_t micros = time.microsecondsSinceEpoch();
    std::int64_t day = micros / kMicrosPerDay;
    // Division rounds toward zero, so times before 1970 need a day less: -1 microsecond gives day
    // 0 with remainder -1 and becomes day -1, 1969-12-31.
    if (micros % kMicrosPerDay < 0) --day;
    return Timestamp::fromMicrosecondsSinceEpoch(day * kMicrosPerDay);
}

UsageStatsState UsageStatsState::recordAction(const UsageRecentEvent& event, const UsageCounters& deltas,
                                              Timestamp time) const {
    const Timestamp at = time.toUtc();
    UsageStatsState next = *this;
    addAction(next.lifetimeCounters, deltas);

    const Timestamp day = utcDayStart(at);
    const auto bucket =
        std::find_if(next.dailyBuckets.begin(), next.dailyBuckets.end(),
                     [&](const UsageDailyBucket& candidate) { return candidate.date == day; });
    if (bucket != next.dailyBuckets.end()) {
        addAction(bucket->counters, deltas);
    } else {
        UsageDailyBucket fresh{day, {}};
        addAction(fresh.counters, deltas);
        next.dailyBuckets.push_back(std::move(fresh));
    }

    // In front, so that the stable sort keeps it ahead of events with an equal timestamp; an event
    // with an older timestamp still moves back.
    next.recentEvents.insert(next.recentEvents.begin(), event);
    if (!next.firstTrackedAt) next.firstTrackedAt = at;
    next.lastUpdatedAt = at;
    return next.normalized();
}

UsageStatsState UsageStatsState::normalized() const {
    UsageStatsState next = *this;
    next.lifetimeCounters.removeNonPositive();

    std::stable_sort(next.dailyBuckets.begin(), next.dailyBuckets.end(),
                     [](const UsageDailyBucket& a, const UsageDailyBucket& b) { return a.date < b.date; });
    // Once sorted, the surplus sits at the front: of 92 buckets the first two go.
    if (next.dailyBuckets.size() > kMaxDailyBuckets)
        next.dailyBuckets.erase(next.dailyBuckets.begin(), next.dailyBuckets.end() - kMaxDailyBuckets);

    keepNewestFirst(next.recentEvents, kMaxRecentEvents);
    return next;
}

}  // namespace sk
