/*
 * Pins how byte amounts turn into text, and that each formatted view reads its own field.
 */
#include "application/storage/storage_info.h"

#include <gtest/gtest.h>

namespace sk {
namespace storage_info_test {
namespace {

TEST(StorageInfoTest, FormatBytesPicksTheUnitAndOneDecimalBelowTen) {
    struct Case {
        qint64 bytes;
        const char* text;
    };
    const qint64 terabyte = 1024LL * 1024 * 1024 * 1024;
    // The unit is chosen before rounding: 1048064 / 1024 = 1023.5 is below 1024, so it stays in KB
    // and then rounds to 1024. TB is the last unit, so 5 * 1024 terabytes print as 5120 TB.
    // Negative amounts read as zero.
    const Case cases[] = {
        {0, "0 B"},
        {-5, "0 B"},
        {999, "999 B"},
        {1023, "1023 B"},
        {1024, "1.0 KB"},
        {1280, "1.3 KB"},  // 1.25 rounds up
        {1536, "1.5 KB"},
        {10240, "10 KB"},
        {12 * 1024, "12 KB"},
        {1048064, "1024 KB"},  // 1023.5 KB rounds up but stays in KB
        {1024 * 1024 + 512 * 1024, "1.5 MB"},
        {3LL * 1024 * 1024 * 1024, "3.0 GB"},
        {terabyte * 1024 * 5, "5120 TB"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(StorageInfo::formatBytes(row.bytes), QString::fromUtf8(row.text));
    }
}

TEST(StorageInfoTest, EachAmountHasItsFormattedView) {
    // The five parts differ and add up to the total, so a view that read the wrong field would
    // show another text. 7780 / 1024 is about 7.597, hence 7.6 KB.
    const StorageInfo info{7780, 1024, 2048, 3072, 100, 1536};
    EXPECT_EQ(info.formattedTotal(), QStringLiteral("7.6 KB"));
    EXPECT_EQ(info.formattedForms(), QStringLiteral("1.0 KB"));
    EXPECT_EQ(info.formattedClasses(), QStringLiteral("2.0 KB"));
    EXPECT_EQ(info.formattedGroups(), QStringLiteral("3.0 KB"));
    EXPECT_EQ(info.formattedSavedRecords(), QStringLiteral("100 B"));
    EXPECT_EQ(info.formattedOther(), QStringLiteral("1.5 KB"));
}

}  // namespace
}  // namespace storage_info_test
}  // namespace sk
