#pragma once

#include "core/time/timestamp.h"
#include "domain/entities/app_state/usage_stats_state.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <vector>

namespace sk {

// What the usage pages make of the local usage statistics: the sums, the chart's bars, the
// highlights and the texts of one event. Texts follow the installed language.

// The texts of the usage pages that more than one page shows.
class UsageTexts {
    Q_DECLARE_TR_FUNCTIONS(UsageTexts)
};

// One of the summary's lifetime sums, with its Material icon name.
struct UsageSummaryMetric {
    QString label;
    std::int64_t value = 0;
    QString icon;

    bool operator==(const UsageSummaryMetric&) const = default;
};
// The eight sums: records saved, forms edited, forms created, classes deleted, groups created,
// notes activity, image activity and exports; a missing counter counts 0.
std::vector<UsageSummaryMetric> usageSummaryMetrics(const UsageStatsState& usage);

// The bars of the daily chart: the 14 newest buckets (a day without a bucket has no bar), each
// with its date and its "actions_total".
struct UsageChartBar {
    Timestamp date;
    std::int64_t value = 0;

    bool operator==(const UsageChartBar&) const = default;
};
struct UsageActivityChart {
    static constexpr int kMaxBars = 14;

    std::vector<UsageChartBar> bars;
    std::int64_t peak = 1;  // the largest value, at least 1
    double top = 1.2;       // the peak with a fifth of room above it
    // Grid lines and axis labels at every whole action (a peak of 4 or less); otherwise spaced
    // by the chart.
    bool unitSteps() const { return peak <= 4; }

    bool operator==(const UsageActivityChart&) const = default;
};
UsageActivityChart usageActivityChart(const UsageStatsState& usage);

// The newest event of the pair of kinds (the events are newest first); null when none.
const UsageRecentEvent* findLatestUsageEvent(const UsageStatsState& usage, UsageEventKind kind,
                                             UsageSubjectKind subject);
// A highlight's value: "No activity yet" without an event; else the trimmed subject label, " on "
// and the medium local date and time, or that date and time alone when the label is blank.
QString usageEventSummary(const UsageRecentEvent* event);

// The sentence of the pair of kinds ("Created form"); "Tracked activity" for every other pair.
QString usageEventDescription(UsageEventKind kind, UsageSubjectKind subject);
// The subject kind's name ("Form template") and its Material icon name.
QString usageSubjectName(UsageSubjectKind subject);
QString usageSubjectIcon(UsageSubjectKind subject);
// The event's subject label trimmed, or the subject kind's name when that leaves nothing.
QString usageEventSecondaryLabel(const UsageRecentEvent& event);

// How many events the usage page lists, and whether the list is longer than that.
inline constexpr int kUsageRecentEventsShown = 6;
inline bool usageRecentEventsCut(const UsageStatsState& usage) {
    return usage.recentEvents.size() > static_cast<std::size_t>(kUsageRecentEventsShown);
}

// "1 tracked action", else the count and " tracked actions" (0 included).
QString usageTrackedActionsCount(std::size_t count);

// Local date and time with the skeletons "yMMMMd" and "jm" ("January 5, 2024 3:04 PM") of the
// default formatting locale.
QString formatLocalLongDateTime(const Timestamp& time);

}  // namespace sk
