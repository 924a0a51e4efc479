/*
 * Checks the live test and the soft-delete copy on plain structs, with no store involved. A record
 * counts as live when it exists and carries no deletedAt, and deleting yields a stamped copy.
 */
#include "data/common/liveness.h"

#include <gtest/gtest.h>

namespace sk {
namespace liveness_test {
namespace {

struct TombstoneRecord {
    QString title;
    Timestamp updatedAt;
    std::optional<Timestamp> deletedAt;
};

// Lacks updatedAt on purpose, so softDeletedCopy has to compile and work for a type without that
// member.
struct RecordWithoutUpdatedAt {
    std::optional<Timestamp> deletedAt;
};

TEST(Liveness, MissingAndSoftDeletedRecordsAreNotLive) {
    EXPECT_FALSE(isLive(std::shared_ptr<TombstoneRecord>()));
    EXPECT_TRUE(isLive(std::make_shared<TombstoneRecord>()));
    auto deleted = std::make_shared<TombstoneRecord>();
    // Even a stamp one microsecond after the epoch counts: what matters is that it is present.
    deleted->deletedAt = Timestamp::fromMicrosecondsSinceEpoch(1);
    EXPECT_FALSE(isLive(deleted));
}

TEST(Liveness, SoftDeleteStampsBothTimesInUtcAndKeepsTheRest) {
    const TombstoneRecord original{QStringLiteral("Marks"), Timestamp::fromMicrosecondsSinceEpoch(5),
                                   std::nullopt};
    // The false makes this a non-UTC time; the copy must be UTC yet keep the same microsecond
    // count.
    const Timestamp localNow = Timestamp::fromMicrosecondsSinceEpoch(1'700'000'000'000'000, false);

    const auto deleted = softDeletedCopy(original, localNow);

    EXPECT_EQ(deleted->title, "Marks");
    ASSERT_TRUE(deleted->deletedAt.has_value());
    EXPECT_TRUE(deleted->deletedAt->isUtc());
    EXPECT_EQ(deleted->deletedAt->microsecondsSinceEpoch(), localNow.microsecondsSinceEpoch());
    EXPECT_EQ(deleted->updatedAt, *deleted->deletedAt);
    EXPECT_TRUE(deleted->updatedAt.isUtc());
    // The source is left untouched; only the returned copy is stamped.
    EXPECT_FALSE(original.deletedAt.has_value());
}

TEST(Liveness, SoftDeleteOfARecordWithoutUpdatedAtSetsDeletedAtOnly) {
    const auto deleted = softDeletedCopy(RecordWithoutUpdatedAt{}, Timestamp::fromMicrosecondsSinceEpoch(9));
    EXPECT_EQ(deleted->deletedAt, Timestamp::fromMicrosecondsSinceEpoch(9));
}

}  // namespace
}  // namespace liveness_test
}  // namespace sk
