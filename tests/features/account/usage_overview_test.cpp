/*
 * Checks the functions that turn stored usage counters, daily buckets and recent events into the
 * numbers and sentences of the usage overview. They are plain calls on a `UsageStatsState` built
 * by each test, with no widgets or event loop. The small builders below supply timestamps, events
 * and buckets, so a case states only what matters to it. Much of the weight lies on the edges:
 * missing counters, empty charts, blank labels and unlisted kinds of event.
 */
#include "features/account/usage_overview.h"

#include "domain/text/date_pattern_format.h"
#include "support/time_zone_guard.h"

#include <gtest/gtest.h>

namespace sk {
namespace usage_overview_test {
namespace {

// The text must be valid ISO 8601, since the parsed value is dereferenced without a check.
Timestamp at(const char* iso) { return *Timestamp::parseIso8601(QString::fromLatin1(iso)); }

// All events share one id and, unless told otherwise, one time. A test that depends on which event
// is newer has to pass its own time.
UsageRecentEvent event(UsageEventKind kind, UsageSubjectKind subject, std::optional<QString> label = std::nullopt,
                       const char* time = "2025-03-04T10:00:00.000Z") {
    UsageRecentEvent e;
    e.id = QStringLiteral("e");
    e.timestamp = at(time);
    e.kind = kind;
    e.subject = subject;
    e.subjectLabel = std::move(label);
    return e;
}

// Makes one bucket per total, oldest first, holding nothing but the total of actions.
UsageStatsState withBuckets(const std::vector<std::int64_t>& totals) {
    UsageStatsState usage;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        // Every other day only, so the kept dates are not consecutive.
        const Timestamp day = Timestamp::fromMicrosecondsSinceEpoch(
            (1'735'689'600LL + static_cast<std::int64_t>(i) * 2 * 86'400) * 1'000'000LL);
        usage.dailyBuckets.push_back({day, UsageCounters{{UsageStatsState::kActionsTotal, totals[i]}}});
    }
    return usage;
}

TEST(UsageOverview, SumsTheCountersOfEachMetricAndCountsMissingOnesAsZero) {
    UsageStatsState usage;
    // The list has its full eight entries even for an empty state, so a metric without data is
    // shown as zero and not left out.
    EXPECT_EQ(usageSummaryMetrics(usage).size(), 8u);
    for (const UsageSummaryMetric& metric : usageSummaryMetrics(usage)) EXPECT_EQ(metric.value, 0) << metric.label.toStdString();

    // The values make each sum recognisable: notes are 1 + 2 + 3 = 6, images 5 + 1 = 6 and exports
    // 1 + 2 + 3 + 4 = 10. The 99 under `actions_total` must not turn up in any metric.
    usage.lifetimeCounters = UsageCounters{{"records_saved", 7},     {"forms_updated", 2},     {"forms_created", 3},
                                           {"classes_deleted", 1},   {"groups_created", 4},    {"home_notes_created", 1},
                                           {"home_notes_updated", 2}, {"home_notes_deleted", 3}, {"home_images_added", 5},
                                           {"home_images_deleted", 1}, {"exports_csv", 1},     {"exports_xlsx", 2},
                                           {"exports_pdf", 3},        {"exports_archive", 4},  {"actions_total", 99}};
    const auto metrics = usageSummaryMetrics(usage);
    const std::vector<std::pair<QString, std::int64_t>> expected{
        {"Records saved", 7}, {"Forms edited", 2},   {"Forms created", 3},  {"Classes deleted", 1},
        {"Groups created", 4}, {"Notes activity", 6}, {"Image activity", 6}, {"Exports", 10}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(metrics[i].label, expected[i].first);
        EXPECT_EQ(metrics[i].value, expected[i].second) << expected[i].first.toStdString();
    }
    EXPECT_EQ(metrics.back().icon, "drive_folder_upload");
}

TEST(UsageOverview, KeepsTheFourteenNewestBucketsWithTheirOwnDates) {
    std::vector<std::int64_t> totals;
    for (int i = 1; i <= 20; ++i) totals.push_back(i);
    const UsageStatsState usage = withBuckets(totals);
    const UsageActivityChart chart = usageActivityChart(usage);
    ASSERT_EQ(chart.bars.size(), 14u);
    // With totals 1 to 20, dropping the six oldest leaves 7 to 20, so the first bar is bucket
    // index 6. The dates are compared with the buckets themselves because they have gaps, which
    // dates counted back day by day from the newest would miss.
    EXPECT_EQ(chart.bars.front().value, 7);
    EXPECT_EQ(chart.bars.front().date, usage.dailyBuckets[6].date);
    EXPECT_EQ(chart.bars.back().date, usage.dailyBuckets.back().date);
    EXPECT_EQ(chart.peak, 20);
}

TEST(UsageOverview, ChartTopIsTheRoundedUpPeak) {
    struct Case {
        std::vector<std::int64_t> totals;
        std::int64_t peak;
        double top;
        bool unitSteps;
    };
    // The top is the peak times 1.2, so 3 gives 3.6 and 10 gives 12. With no buckets or only zeros
    // the peak is held at 1, which keeps the chart's height above zero. Unit steps still apply at
    // a peak of 4 and no longer at 10; the cases leave open where between them the change comes.
    for (const Case& c : {Case{{}, 1, 1.2, true}, Case{{0, 0}, 1, 1.2, true}, Case{{1, 3, 2}, 3, 3.6, true},
                          Case{{4}, 4, 4.8, true}, Case{{10, 2}, 10, 12.0, false}}) {
        const UsageActivityChart chart = usageActivityChart(withBuckets(c.totals));
        EXPECT_EQ(chart.peak, c.peak);
        EXPECT_DOUBLE_EQ(chart.top, c.top);
        EXPECT_EQ(chart.unitSteps(), c.unitSteps);
    }
}

TEST(UsageOverview, BucketsWithoutActionsTotalCountZero) {
    UsageStatsState usage;
    usage.dailyBuckets.push_back({at("2025-01-01T00:00:00.000Z"), UsageCounters{{"records_saved", 4}}});
    const UsageActivityChart chart = usageActivityChart(usage);
    // The day keeps its bar although it has no total, and its other counter does not stand in for
    // one. The peak then falls back to its minimum of 1.
    ASSERT_EQ(chart.bars.size(), 1u);
    EXPECT_EQ(chart.bars[0].value, 0);
    EXPECT_EQ(chart.peak, 1);
}

TEST(UsageOverview, FindsTheNewestEventOfThePairAndSummarisesIt) {
    const test::TimeZoneGuard zone("UTC");
    UsageStatsState usage;
    // The first event has the right kind but the wrong subject, and the third is the right pair
    // but five minutes older than the second. The match must therefore test both fields and prefer
    // the newer event.
    usage.recentEvents = {event(UsageEventKind::created, UsageSubjectKind::classGroup, QStringLiteral("5 Amanah")),
                          event(UsageEventKind::created, UsageSubjectKind::group, QStringLiteral("  Choir  "),
                                "2025-03-04T10:05:00.000Z"),
                          event(UsageEventKind::created, UsageSubjectKind::group, QStringLiteral("Older"))};
    const UsageRecentEvent* latest = findLatestUsageEvent(usage, UsageEventKind::created, UsageSubjectKind::group);
    // Addresses are compared: the result points into `recentEvents` and copies nothing, so it is
    // usable only while that list stays unchanged.
    ASSERT_EQ(latest, &usage.recentEvents[1]);
    // The label is trimmed before use. The date part comes from the same formatter as the expected
    // text, so what is checked is how the two are joined.
    EXPECT_EQ(usageEventSummary(latest), "Choir on " + formatLocalMediumDateTime(latest->timestamp));
    EXPECT_EQ(findLatestUsageEvent(usage, UsageEventKind::deleted, UsageSubjectKind::group), nullptr);
    EXPECT_EQ(usageEventSummary(nullptr), "No activity yet");

    // A label of spaces counts as none, which leaves the date alone without a dangling "on".
    const UsageRecentEvent blank = event(UsageEventKind::deleted, UsageSubjectKind::savedRecord, QStringLiteral("   "));
    EXPECT_EQ(usageEventSummary(&blank), formatLocalMediumDateTime(blank.timestamp));
}

TEST(UsageOverview, DescribesEveryKnownPairAndCallsTheRestTrackedActivity) {
    using K = UsageEventKind;
    using S = UsageSubjectKind;
    struct Case {
        K kind;
        S subject;
        const char* text;
    };
    // The wording depends on the pair and not on the kind alone: `created` reads "Created form",
    // "Added image" or "Saved record" according to the subject. The last four cases are pairs
    // without a sentence of their own, such as an updated saved record, and get the general text.
    for (const Case& c : {Case{K::created, S::formTemplate, "Created form"}, Case{K::installed, S::formTemplate, "Installed starter form"},
                          Case{K::activated, S::homeImage, "Activated image"}, Case{K::created, S::homeImage, "Added image"},
                          Case{K::archived, S::classGroup, "Archived class"}, Case{K::created, S::savedRecord, "Saved record"},
                          Case{K::deleted, S::savedRecord, "Deleted saved record"}, Case{K::printed, S::export_, "Printed PDF"},
                          Case{K::exported, S::export_, "Completed export"}, Case{K::exported, S::archive, "Exported archive"},
                          Case{K::imported, S::archive, "Imported archive"}, Case{K::unarchived, S::formTemplate, "Tracked activity"},
                          Case{K::completed, S::savedRecord, "Tracked activity"}, Case{K::shared, S::archive, "Tracked activity"},
                          Case{K::updated, S::savedRecord, "Tracked activity"}}) {
        EXPECT_EQ(usageEventDescription(c.kind, c.subject), QString::fromLatin1(c.text));
    }
}

TEST(UsageOverview, SecondaryLabelFallsBackToTheSubjectKindsName) {
    struct Case {
        std::optional<QString> label;
        UsageSubjectKind subject;
        const char* expected;
    };
    // Three forms of an absent label lead to the subject's name: spaces only, no value, and a
    // value holding a null string. A real label is trimmed and wins over the name.
    for (const Case& c : {Case{QStringLiteral("  Term 1  "), UsageSubjectKind::formTemplate, "Term 1"},
                          Case{QStringLiteral("   "), UsageSubjectKind::formTemplate, "Form template"},
                          Case{std::nullopt, UsageSubjectKind::classGroup, "Class"},
                          Case{QString(), UsageSubjectKind::export_, "Export"}}) {
        EXPECT_EQ(usageEventSecondaryLabel(event(UsageEventKind::created, c.subject, c.label)), QString::fromLatin1(c.expected));
    }
}

TEST(UsageOverview, CutsTheRecentListAfterSixAndCountsTrackedActions) {
    UsageStatsState usage;
    // Six events still fit and the seventh makes the list count as cut, so both sides of the limit
    // are checked.
    usage.recentEvents.assign(6, event(UsageEventKind::created, UsageSubjectKind::group));
    EXPECT_FALSE(usageRecentEventsCut(usage));
    usage.recentEvents.push_back(event(UsageEventKind::created, UsageSubjectKind::group));
    EXPECT_TRUE(usageRecentEventsCut(usage));
    // Only 1 takes the singular, zero takes the plural, and large numbers are written without a
    // thousands separator.
    EXPECT_EQ(usageTrackedActionsCount(0), "0 tracked actions");
    EXPECT_EQ(usageTrackedActionsCount(1), "1 tracked action");
    EXPECT_EQ(usageTrackedActionsCount(20000), "20000 tracked actions");
}

}  // namespace
}  // namespace usage_overview_test
}  // namespace sk
