/*
 * Checks how a stored running count picks a quote and a loader for each splash. The pick is the
 * count modulo each list length, after which the count goes up by one in the store, so the
 * sequence carries on after a restart. When the count cannot be read or written, counters held in
 * memory take over, each going round like OrderedLoopIndex. The store double and the failing-write
 * fixture cover those two failures separately.
 */
#include "state/settings/form_title_splash_sequence.h"

#include "data/settings_store_fixture.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sk {
namespace form_title_splash_sequence_test {
namespace {

using FormTitleSplashSequenceTest = test::SettingsStoreFixture;

// A settings store that cannot be read or written, as when its box is gone; it counts the writes
// it was asked for.
class UnusableSettingsStore final : public AppSettingsStore {
public:
    // Lets a test tell that no write was attempted, which the returned failure alone would not
    // show.
    int writes = 0;

    Result<SettingValue, RepositoryError> read(const QString&) const override { return failure(); }
    Result<Unit, RepositoryError> write(const QString&, const SettingValue&) override {
        // Counted before failing, so that a refused attempt is seen too.
        ++writes;
        return failure();
    }
    Result<Unit, RepositoryError> remove(const QString&) override { return failure(); }
    Result<QStringList, RepositoryError> keys(const QString&) const override { return failure(); }
    // The return type has no room for an error, so an unexpected call shows up as an exception.
    SharedWatch<SettingValue> watch(const QString&) const override { throw std::logic_error("not watched"); }

private:
    static Failure<RepositoryError> failure() { return Failure(RepositoryError(RepositoryError::storageError, "gone")); }
};

TEST_F(FormTitleSplashSequenceTest, TheStoredCountPicksTheQuoteAndLoaderAndIsAdvanced) {
    // With lists of 50 and 20, a count of 57 gives 57 % 50 = 7 and 57 % 20 = 17, then 58 is
    // stored. A missing or negative count, or one of another type, even the text "57", starts
    // again at 0 and leaves 1.
    const struct {
        SettingValue stored;
        FormTitleSplashPick pick;
        std::int64_t after;
    } cases[] = {
        {SettingValue(), {0, 0}, 1},
        {SettingValue::ofInteger(57), {7, 17}, 58},
        {SettingValue::ofInteger(-3), {0, 0}, 1},
        {SettingValue::ofText("57"), {0, 0}, 1},
        {SettingValue::ofFlag(true), {0, 0}, 1},
        {SettingValue::ofInteger(99), {49, 19}, 100},
    };
    for (const auto& row : cases) {
        ASSERT_TRUE(settings->write(kFormTitleSplashSequenceKey, row.stored).isSuccess());
        FormTitleSplashSequence sequence(*settings);
        EXPECT_EQ(sequence.next(50, 20), row.pick) << row.after;
        EXPECT_EQ(settings->read(kFormTitleSplashSequenceKey).value().integer(), row.after);
    }
}

TEST_F(FormTitleSplashSequenceTest, EachSplashTakesTheNextPairAcrossRestarts) {
    FormTitleSplashSequence first(*settings);
    EXPECT_EQ(first.next(50, 20), (FormTitleSplashPick{0, 0}));
    EXPECT_EQ(first.next(50, 20), (FormTitleSplashPick{1, 1}));
    // A second object over the same store stands for the restart and goes on at 2 instead of 0.
    FormTitleSplashSequence afterRestart(*settings);
    EXPECT_EQ(afterRestart.next(50, 20), (FormTitleSplashPick{2, 2}));
}

// A failed read must not lead to a write, because storing a fresh count could destroy one that is
// only unreadable for now. Each of the three calls tries the store again and logs its own failure.
TEST(FormTitleSplashSequence, WithoutAUsableStoreTheRunsOwnCountersGoRoundAndNothingIsWritten) {
    test::LogCapture logs;
    UnusableSettingsStore store;
    FormTitleSplashSequence sequence(store);
    EXPECT_EQ(sequence.next(50, 20), (FormTitleSplashPick{0, 0}));
    EXPECT_EQ(sequence.next(50, 20), (FormTitleSplashPick{1, 1}));
    EXPECT_EQ(sequence.next(50, 20), (FormTitleSplashPick{2, 2}));
    EXPECT_EQ(store.writes, 0) << "an unreadable count is never overwritten";
    EXPECT_EQ(logs.withPrefix("Failed to read the splash sequence: ").size(), 3);
}

// The readable count 57 would pick {7, 17}. As the advanced count cannot be stored, that pick
// would repeat after each restart, so the in-memory counters choose {0, 0} instead.
TEST_F(FormTitleSplashSequenceTest, ACountThatCannotBeStoredLeavesThePickToTheRunsCounters) {
    ASSERT_TRUE(settings->write(kFormTitleSplashSequenceKey, SettingValue::ofInteger(57)).isSuccess());
    restartWithAFailingSettingsWrite();
    test::LogCapture logs;
    FormTitleSplashSequence sequence(*settings);
    EXPECT_EQ(sequence.next(50, 20), (FormTitleSplashPick{0, 0}));
    EXPECT_EQ(logs.withPrefix("Failed to store the splash sequence: ").size(), 1);
}

// The index is -1 until the first call, so that the first step lands on 0. The length may differ
// between calls: after 0 in a list of 3, a list of 1 gives 0 again.
TEST(OrderedLoopIndex, GoesRoundFromTheFirstAndRefusesAnEmptyList) {
    OrderedLoopIndex loop;
    EXPECT_EQ(loop.current(), -1);
    EXPECT_EQ(loop.next(3), 0);
    EXPECT_EQ(loop.next(3), 1);
    EXPECT_EQ(loop.next(3), 2);
    EXPECT_EQ(loop.next(3), 0);
    EXPECT_EQ(loop.next(1), 0);
    EXPECT_EQ(loop.next(1), 0);
    for (const int length : {0, -4}) {
        try {
            loop.next(length);
            ADD_FAILURE() << "no error for " << length;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Must be greater than zero.");
        }
    }
    // The refused lengths left the index where it was.
    EXPECT_EQ(loop.current(), 0);
}

}  // namespace
}  // namespace form_title_splash_sequence_test
}  // namespace sk
