/*
 * Checks the value that holds an optional first and last day and decides whether a moment falls
 * between them. Days are local calendar days and both ends count. Picking a new bound returns a
 * changed value in which the other bound is moved if the range would otherwise end before it
 * starts.
 */
#include "ui/filters/record_filter_options.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace sk {
namespace record_filter_options_test {
namespace {

QDateTime local(int month, int day, int hour, int minute, int second, int ms) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second, ms), Qt::LocalTime);
}

TEST(RecordFilterOptionsTest, MatchesWholeLocalDaysWithBothBoundsIncluded) {
    const QDate march10(2026, 3, 10);
    struct Case {
        RecordFilterOptions options;
        QDateTime moment;
        bool matches;
    };
    // The moments sit on the edges of a day: its first millisecond and 23:59:59.999 are inside,
    // while the last millisecond of the day before and the first of the day after are outside.
    // With no bounds, a moment matches.
    const std::vector<Case> cases = {
        {{}, local(1, 1, 0, 0, 0, 0), true},
        {{std::nullopt, march10}, local(3, 10, 23, 59, 59, 999), true},
        {{std::nullopt, march10}, local(3, 11, 0, 0, 0, 0), false},
        {{march10, std::nullopt}, local(3, 10, 0, 0, 0, 0), true},
        {{march10, std::nullopt}, local(3, 9, 23, 59, 59, 999), false},
        {{march10, march10}, local(3, 10, 0, 0, 0, 0), true},
        {{march10, march10}, local(3, 10, 12, 30, 0, 0), true},
        {{march10, march10}, local(3, 10, 23, 59, 59, 999), true},
        {{march10, march10}, local(3, 11, 0, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.options.matchesDate(c.moment), c.matches) << c.moment.toString(Qt::ISODateWithMs).toStdString();
    }
}

TEST(RecordFilterOptionsTest, AMomentStoredInUtcIsJudgedByItsLocalDay) {
    // In a zone five hours behind UTC, 23:30 on the 9th is 04:30 on the 10th in UTC. Taking the
    // day from the UTC value would match the 10th there, so the moment must be turned back to
    // local time first.
    const QDateTime lateOn9th = local(3, 9, 23, 30, 0, 0);
    const QDateTime utc = lateOn9th.toUTC();
    const RecordFilterOptions only10th{QDate(2026, 3, 10), QDate(2026, 3, 10)};
    const RecordFilterOptions only9th{QDate(2026, 3, 9), QDate(2026, 3, 9)};
    EXPECT_FALSE(only10th.matchesDate(utc));
    EXPECT_TRUE(only9th.matchesDate(utc));
}

TEST(RecordFilterOptionsTest, PickingABoundNeverLeavesTheRangeEndingBeforeItStarts) {
    const QDate d1(2026, 3, 1), d5(2026, 3, 5), d10(2026, 3, 10), d12(2026, 3, 12);
    // The day just picked wins and the other bound gives way. For example, From d10 against To d5
    // gives d10 to d10. A bound that is not in conflict stays as it is, and one that is unset
    // stays unset.
    EXPECT_EQ((RecordFilterOptions{d12, d10}.withPickedFrom(d12)), (RecordFilterOptions{d12, d12}));
    EXPECT_EQ((RecordFilterOptions{d5, std::nullopt}.withPickedTo(d1)), (RecordFilterOptions{d1, d1}));
    EXPECT_EQ((RecordFilterOptions{d5, d12}.withPickedTo(d1)), (RecordFilterOptions{d1, d1}));
    EXPECT_EQ((RecordFilterOptions{d1, d12}.withPickedFrom(d5)), (RecordFilterOptions{d5, d12}));
    EXPECT_EQ((RecordFilterOptions{std::nullopt, d5}.withPickedFrom(d10)), (RecordFilterOptions{d10, d10}));
    EXPECT_EQ((RecordFilterOptions{}.withPickedTo(d10)), (RecordFilterOptions{std::nullopt, d10}));
}

TEST(RecordFilterOptionsTest, IsActiveWithEitherBoundAndShowsDaysInUnitedStatesEnglish) {
    EXPECT_FALSE(RecordFilterOptions{}.isActive());
    EXPECT_TRUE((RecordFilterOptions{QDate(2026, 3, 5), std::nullopt}.isActive()));
    EXPECT_TRUE((RecordFilterOptions{std::nullopt, QDate(2026, 3, 5)}.isActive()));
    EXPECT_EQ(recordFilterDateText(QDate(2026, 3, 5)), "Mar 5, 2026");
}

}  // namespace
}  // namespace record_filter_options_test
}  // namespace sk
