/*
 * Checks that achievement progress follows the usage statistics. The test listens to the progress
 * provider, records an export through the statistics service and turns the event loop until the
 * change arrives.
 */
#include "state/providers/personal_surface_providers.h"

#include "state/providers/provider_graph_fixture.h"
#include "state/providers/service_providers.h"

#include <gtest/gtest.h>

namespace sk {
namespace personal_surface_providers_test {
namespace {

class PersonalSurfaceProvidersTest : public test::ProviderGraphFixture {
protected:
    // Uses the id's numeric value as the position, so the list has to keep the order of the enum.
    // Reading through the container each time lets a wait see a recomputed list.
    AccountAchievementProgress achievement(AccountAchievementId id) {
        return container->read(accountAchievementProgressProvider).at(std::size_t(id));
    }
};

TEST_F(PersonalSurfaceProvidersTest, TheAchievementsFollowTheUsageStatistics) {
    const auto subscription = container->listen(accountAchievementProgressProvider, [] {});
    const std::vector<AccountAchievementProgress>& first = container->read(accountAchievementProgressProvider);
    // Checked before the event loop has turned: the list is complete with zero counts, not empty.
    ASSERT_EQ(first.size(), 6u) << "all six while the statistics load";
    for (const AccountAchievementProgress& progress : first) {
        EXPECT_EQ(progress.progressCount, 0);
        EXPECT_FALSE(progress.unlocked());
    }

    container->read(usageStatsServiceProvider).recordExportCompleted("exports_pdf", "PDF export", 1);
    // The count goes from 0 to 1 through the event loop, and 1 is enough to unlock this
    // achievement.
    ASSERT_TRUE(spinUntil([&] { return achievement(AccountAchievementId::exportRecord).progressCount == 1; }));
    EXPECT_TRUE(achievement(AccountAchievementId::exportRecord).unlocked());
    // An export must not advance the achievement for saving a record.
    EXPECT_EQ(achievement(AccountAchievementId::saveRecord).progressCount, 0);
}

}  // namespace
}  // namespace personal_surface_providers_test
}  // namespace sk
