/*
 * Checks the texts that Local Sync shows, by calling plain functions with fixed input: the import
 * summary, the failure message, the countdown and the pairing code. The language is passed as a
 * flag, so no screen or controller is needed.
 */
#include "state/localsync/local_sync_screen_texts.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(LocalSyncScreenTexts, SummaryInBothLanguages) {
    struct Case {
        const char* name;
        ArchiveImportStats stats;
        bool malay;
        const char* expected;
    };
    ArchiveImportStats mixed;
    // Records are listed first here, yet Forms come first in the expected line: the order is that
    // of the kinds, not of the input. Groups are zero in all three maps and so are left out.
    mixed.imported = {{ArchivePackageKind::records, 4}, {ArchivePackageKind::forms, 1}, {ArchivePackageKind::groups, 0}};
    mixed.skipped = {{ArchivePackageKind::forms, 2}, {ArchivePackageKind::groups, 0}};
    mixed.replaced = {{ArchivePackageKind::profile, 1}, {ArchivePackageKind::groups, 0}};
    ArchiveImportStats errorsOnly;
    errorsOnly.errors = {QStringLiteral("First."), QStringLiteral("Second.")};
    const std::vector<Case> cases{
        {"kinds in order, three zeros skipped", mixed, false,
         "Forms: 1 imported, 2 kept local, 0 replaced | Records: 4 imported, 0 kept local, 0 replaced | "
         "Personal Profile: 0 imported, 0 kept local, 1 replaced"},
        {"Malay", mixed, true,
         "Borang: 1 diimport, 2 disimpan tempatan, 0 diganti | Rekod: 4 diimport, 0 disimpan tempatan, 0 diganti | "
         "Profil Peribadi: 0 diimport, 0 disimpan tempatan, 1 diganti"},
        {"errors without a line", errorsOnly, false, "First."},
        {"nothing", {}, false, "Nothing needed to be merged."},
        {"nothing in Malay", {}, true, "Tiada apa-apa perlu digabungkan."},
    };
    for (const Case& c : cases) EXPECT_EQ(localSyncImportSummary(c.stats, c.malay), QString::fromUtf8(c.expected)) << c.name;
    // Errors alone do not count as activity, although they do give the summary its text.
    EXPECT_TRUE(localSyncImportHadActivity(mixed));
    EXPECT_FALSE(localSyncImportHadActivity(errorsOnly));
}

// Five errors show three and count 5 - 3 = 2. With exactly three there is no tail, so "0 more"
// cannot appear.
TEST(LocalSyncScreenTexts, FailureMessageShowsThreeErrorsAndCountsTheRest) {
    const QStringList five{QStringLiteral("A."), QStringLiteral("B."), QStringLiteral("C."), QStringLiteral("D."),
                           QStringLiteral("E.")};
    EXPECT_EQ(localSyncImportFailureMessage(five, false), "A. B. C. 2 more issue(s) occurred during the merge.");
    EXPECT_EQ(localSyncImportFailureMessage(five, true), "A. B. C. 2 lagi isu berlaku semasa penggabungan.");
    EXPECT_EQ(localSyncImportFailureMessage(five.mid(0, 3), false), "A. B. C.");
}

// The input is in microseconds. 3'605'000'000 is one hour and five seconds and shows only 00:05;
// time already past shows 00:00.
TEST(LocalSyncScreenTexts, CountdownDropsHoursAndFractions) {
    const std::vector<std::pair<std::int64_t, const char*>> cases{
        {59'500'000, "00:59"}, {600'000'000, "10:00"}, {3'605'000'000, "00:05"},
        {400'000, "00:00"},    {0, "00:00"},           {-5'000'000, "00:00"},
        {1'000'000, "00:01"}};
    for (const auto& [remaining, expected] : cases) EXPECT_EQ(localSyncCountdownText(remaining), expected) << remaining;
    // 59'999'001 microseconds become 60'000 ms, hence a full minute, whereas 59'500'000 is exactly
    // 59'500 ms and loses its half second.
    EXPECT_EQ(localSyncCountdownText(59'999'001), "01:00") << "rounded up to the whole millisecond";
}

// The shape is the prefix and four groups of four hexadecimal digits; outer blanks and lower case
// are accepted. Three groups, the letter G or an empty text fail.
TEST(LocalSyncScreenTexts, PairingCodeShape) {
    EXPECT_TRUE(isLocalSyncPairingCodeShape(QStringLiteral(" qnt-00ff-1234-abcd-9999 ")));
    EXPECT_FALSE(isLocalSyncPairingCodeShape(QStringLiteral("QNT-00FF-1234-ABCD")));
    EXPECT_FALSE(isLocalSyncPairingCodeShape(QStringLiteral("QNT-00FG-1234-ABCD-9999")));
    EXPECT_FALSE(isLocalSyncPairingCodeShape({}));
    EXPECT_EQ(normalizedLocalSyncPairingCode(QStringLiteral(" qnt-00ff-1234-abcd-9999 ")), "QNT-00FF-1234-ABCD-9999");
}

}  // namespace
}  // namespace sk
