/*
 * Checks how usage statistics grow one action at a time and how they are tidied. recordAction
 * takes an event, counter deltas and a time, and returns a new state whose lifetime counters,
 * daily buckets and recent events include that action, so tests chain calls starting from empty().
 * The time argument decides the UTC day that is counted, and the size limits apply as part of the
 * same call. normalized() sorts and cleans a state that was filled by hand, and utcDayStart gives
 * the midnight that buckets are keyed by.
 */
#include "domain/entities/app_state/usage_stats_state.h"

#include "domain/entities/app_state/iso_time.h"

#include <gtest/gtest.h>

namespace sk {
namespace usage_stats_state_test {
namespace {

using test::isoTime;

// One day in microseconds, the unit Timestamp is built from here: 24 * 3600 * 1'000'000.
constexpr std::int64_t kDay = 86'400'000'000;

// Kind and subject are fixed, so two events from this helper differ by id and time alone.
UsageRecentEvent eventAt(Timestamp time, const char* id = "e") {
    UsageRecentEvent event;
    event.id = QString::fromLatin1(id);
    event.timestamp = time;
    event.kind = UsageEventKind::created;
    event.subject = UsageSubjectKind::formTemplate;
    return event;
}

// Adds whole 24-hour steps to the raw count, so a UTC midnight stays a UTC midnight and no
// daylight saving shift can creep in.
Timestamp plusDays(Timestamp time, std::int64_t days) {
    return Timestamp::fromMicrosecondsSinceEpoch(time.microsecondsSinceEpoch() + days * kDay);
}

TEST(UsageStatsRecordAction, FirstActionLandsInTheUtcDayOfItsTime) {
    // 23:30 in a zone eight hours ahead of UTC is 15:30 UTC the same day.
    const Timestamp localTime = isoTime("2024-03-01T23:30:00+08:00").toLocal();
    const UsageRecentEvent event = eventAt(localTime);
    const UsageStatsState state = UsageStatsState::empty().recordAction(event, {}, localTime);

    EXPECT_EQ(state.firstTrackedAt, isoTime("2024-03-01T15:30:00Z"));
    EXPECT_EQ(state.lastUpdatedAt, isoTime("2024-03-01T15:30:00Z"));
    // Checked apart from the value, because the time was passed in local form and has to be stored
    // in UTC form.
    EXPECT_TRUE(state.firstTrackedAt->isUtc());
    // ASSERT stops the test here if the list is empty, as the next lines index into it.
    ASSERT_EQ(state.dailyBuckets.size(), 1u);
    EXPECT_EQ(state.dailyBuckets[0].date, isoTime("2024-03-01T00:00:00Z"));
    EXPECT_EQ(state.dailyBuckets[0].counter(UsageStatsState::kActionsTotal), 1);
    ASSERT_EQ(state.recentEvents.size(), 1u);
    EXPECT_EQ(state.recentEvents[0], event);
}

// An action adds 1 to actions_total by itself, and positive deltas go on top, so a delta of 2 for
// the total gives 1 + 2 = 3. Zero and negative deltas leave no entry at all: forms_deleted is
// missing from the result rather than stored as 0.
TEST(UsageStatsRecordAction, AddsOnlyPositiveDeltasOnTopOfTheActionCount) {
    struct Case {
        const char* name;
        UsageCounters deltas;
        UsageCounters expected;
    };
    const Case cases[] = {
        {"no deltas", {}, {{"actions_total", 1}}},
        {"positive, zero and negative",
         {{"forms_created", 1}, {"forms_deleted", 0}, {"other", -2}},
         {{"actions_total", 1}, {"forms_created", 1}}},
        {"delta for the total itself", {{"actions_total", 2}}, {{"actions_total", 3}}},
    };
    const Timestamp time = isoTime("2024-05-01T10:00:00Z");
    for (const Case& c : cases) {
        const UsageStatsState state = UsageStatsState::empty().recordAction(eventAt(time), c.deltas, time);
        // After a single action on an empty state, the lifetime counters and the day's bucket must
        // hold the same numbers.
        EXPECT_EQ(state.lifetimeCounters, c.expected) << c.name;
        EXPECT_EQ(state.dailyBuckets.at(0).counters, c.expected) << c.name;
    }
}

// 08:00 and 23:59:59 both cut to the same UTC midnight, so the second call adds to the existing
// bucket: forms_created is 1 + 2 = 3 and actions_total 1 + 1 = 2. The later call moves
// lastUpdatedAt but leaves firstTrackedAt alone.
TEST(UsageStatsRecordAction, SameDayAddsToItsBucketAndKeepsTheFirstTrackedTime) {
    const Timestamp morning = isoTime("2024-05-01T08:00:00Z");
    const Timestamp evening = isoTime("2024-05-01T23:59:59Z");
    const UsageStatsState state = UsageStatsState::empty()
                                      .recordAction(eventAt(morning), {{"forms_created", 1}}, morning)
                                      .recordAction(eventAt(evening), {{"forms_created", 2}}, evening);
    ASSERT_EQ(state.dailyBuckets.size(), 1u);
    EXPECT_EQ(state.dailyBuckets[0].counter(QStringLiteral("forms_created")), 3);
    EXPECT_EQ(state.counter(UsageStatsState::kActionsTotal), 2);
    // Asking for a counter that has no entry gives 0 instead of failing.
    EXPECT_EQ(state.counter(QStringLiteral("never_counted")), 0);
    EXPECT_EQ(state.firstTrackedAt, morning);
    EXPECT_EQ(state.lastUpdatedAt, evening);
}

// The event is stamped 2020 but recorded with a 2024 time, and the bucket follows the latter. A
// caller that passes the wrong time therefore counts the action on the wrong day, whatever the
// event says.
TEST(UsageStatsRecordAction, TheTimeArgumentPicksTheBucketNotTheEventTimestamp) {
    const Timestamp time = isoTime("2024-05-02T01:00:00Z");
    const UsageStatsState state =
        UsageStatsState::empty().recordAction(eventAt(isoTime("2020-01-01T00:00:00Z")), {}, time);
    EXPECT_EQ(state.dailyBuckets.at(0).date, isoTime("2024-05-02T00:00:00Z"));
}

// The returned state is dropped on purpose, to show that recordAction leaves its receiver as it
// was. Callers have to keep the result or the action is lost.
TEST(UsageStatsRecordAction, ReceiverIsUnchanged) {
    const UsageStatsState before = UsageStatsState::empty();
    const Timestamp time = isoTime("2024-05-01T10:00:00Z");
    (void)before.recordAction(eventAt(time), {{"forms_created", 1}}, time);
    EXPECT_EQ(before, UsageStatsState::empty());
}

// The day limit counts buckets, not calendar age. The prepared days lie two apart, so in the
// second case the latest is day 176 and the new one day 400, yet none of the 89 old buckets is
// dropped.
TEST(UsageStatsLimits, KeepsTheLatestNinetyDaysAndTheNewestTwentyThousandEvents) {
    struct Case {
        const char* name;
        int existingDays;
        int existingEvents;
        std::size_t expectedDays;
        std::size_t expectedEvents;
        bool oldestDayDropped;
        bool oldestEventDropped;
    };
    // The new action adds one day and one event: 89 + 1 and 19'999 + 1 just fill the limits, while
    // 90 + 1 and 20'000 + 1 push out the oldest of each.
    const Case cases[] = {
        {"below both limits", 10, 100, 11, 101, false, false},
        {"at both limits", 89, 19'999, 90, 20'000, false, false},
        {"one over both limits", 90, 20'000, 90, 20'000, true, true},
    };
    const Timestamp firstDay = isoTime("2024-01-01T00:00:00Z");
    for (const Case& c : cases) {
        // The state is filled directly, as building 20'000 events through recordAction would
        // itself apply the limits. Buckets go in oldest first, events newest first, down to a
        // timestamp of 1 microsecond.
        UsageStatsState state;
        for (int day = 0; day < c.existingDays; ++day)
            state.dailyBuckets.push_back({plusDays(firstDay, day * 2), {{"actions_total", 1}}});
        // Existing events are all older than the new one and newest first.
        for (int index = c.existingEvents; index > 0; --index)
            state.recentEvents.push_back(eventAt(Timestamp::fromMicrosecondsSinceEpoch(index), "old"));
        const Timestamp oldestDay = firstDay;
        const Timestamp oldestEvent = Timestamp::fromMicrosecondsSinceEpoch(1);

        // Day 400 is past the latest prepared day, 89 * 2 = 178, so it opens a new bucket. It is
        // also an exact midnight, which lets the bucket date be compared with now itself.
        const Timestamp now = plusDays(firstDay, 400);
        const UsageStatsState next = state.recordAction(eventAt(now, "new"), {}, now);

        EXPECT_EQ(next.dailyBuckets.size(), c.expectedDays) << c.name;
        EXPECT_EQ(next.dailyBuckets.back().date, now) << c.name;
        // The two lists run in opposite directions: the oldest day is at the front, the oldest
        // event at the back.
        EXPECT_EQ(next.dailyBuckets.front().date != oldestDay, c.oldestDayDropped) << c.name;
        EXPECT_EQ(next.recentEvents.size(), c.expectedEvents) << c.name;
        EXPECT_EQ(next.recentEvents.front().id, QStringLiteral("new")) << c.name;
        EXPECT_EQ(next.recentEvents.back().timestamp != oldestEvent, c.oldestEventDropped) << c.name;
    }
}

// The input has its days and events in the wrong order and two events with the same time. The sort
// must be stable, or "older" and "older too" could swap places.
TEST(UsageStatsNormalized, SortsAndDropsNonPositiveCounters) {
    UsageStatsState state;
    state.lifetimeCounters = {{"b", 2}, {"zero", 0}, {"a", 1}, {"negative", -5}};
    state.dailyBuckets = {{isoTime("2024-03-02T00:00:00Z"), {}}, {isoTime("2024-03-01T00:00:00Z"), {}}};
    state.recentEvents = {eventAt(isoTime("2024-03-01T00:00:00Z"), "older"),
                          eventAt(isoTime("2024-03-02T00:00:00Z"), "newer"),
                          eventAt(isoTime("2024-03-01T00:00:00Z"), "older too")};
    const UsageStatsState normal = state.normalized();
    EXPECT_EQ(normal.lifetimeCounters, (UsageCounters{{"b", 2}, {"a", 1}}));
    EXPECT_EQ(normal.dailyBuckets[0].date, isoTime("2024-03-01T00:00:00Z"));
    ASSERT_EQ(normal.recentEvents.size(), 3u);
    EXPECT_EQ(normal.recentEvents[0].id, QStringLiteral("newer"));
    // Equal times keep their order.
    EXPECT_EQ(normal.recentEvents[1].id, QStringLiteral("older"));
    EXPECT_EQ(normal.recentEvents[2].id, QStringLiteral("older too"));
}

// The enumerator is export_ because export is a C++ keyword; the text form drops the underscore.
// Parsing takes the bare name without the type prefix and is case-sensitive, so "Created" gives no
// value.
TEST(UsageKinds, NamesAndTextForms) {
    EXPECT_EQ(toText(UsageEventKind::created), QStringLiteral("UsageEventKind.created"));
    EXPECT_EQ(toText(UsageSubjectKind::export_), QStringLiteral("UsageSubjectKind.export"));
    EXPECT_EQ(parseUsageSubjectKind(u"export"), UsageSubjectKind::export_);
    EXPECT_EQ(parseUsageEventKind(u"completed"), UsageEventKind::completed);
    EXPECT_FALSE(parseUsageEventKind(u"Created").has_value());
}

// Times before 1970 are negative counts, and the day must be rounded down. 23:00 on 1969-12-31 is
// one hour below zero; a division that cuts toward zero would yield day 0, 1970-01-01, instead of
// day -1.
TEST(UsageDayStart, CutsToMidnightUtcAlsoBeforeTheEpoch) {
    EXPECT_EQ(utcDayStart(isoTime("2024-05-01T18:00:00Z")), isoTime("2024-05-01T00:00:00Z"));
    EXPECT_EQ(utcDayStart(isoTime("1969-12-31T23:00:00Z")), isoTime("1969-12-31T00:00:00Z"));
}

}  // namespace
}  // namespace usage_stats_state_test
}  // namespace sk
