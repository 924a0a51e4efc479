#include "borvstore/borv.h"
#include "borvstore/process/helper_process.h"
#include "data/repositories/borv_app_settings_usage_stats_repository.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>

namespace sk {
namespace usage_kill_test {
namespace {

// The numbers of the actions the statistics in the folder hold.
std::set<long> recordedNumbers(const std::string& folder) {
    borv::BorvImpl store;
    store.init(folder, [](std::function<void()>) {});
    AppSettingsUsageStatsRepository repository(store, *store.openBox<borv::Value>("app_settings"));
    const UsageStatsState state = repository.get().value();
    std::set<long> numbers;
    for (const UsageRecentEvent& event : state.recentEvents) numbers.insert(event.subjectId->mid(1).toLong());
    EXPECT_EQ(state.counter(QStringLiteral("records_saved")), static_cast<std::int64_t>(numbers.size()));
    return numbers;
}

// A helper records actions as fast as it can and is killed after a random number of them (20 kills
// here; SK_USAGE_KILLS=200 for a longer run by hand). Every action whose call returned is in the
// statistics afterwards, counted once; the one it may have been recording is there or not.
TEST(UsageKillTest, AKillDuringABurstOfActionsLosesNoActionThatWasRecorded) {
    const char* wanted = std::getenv("SK_USAGE_KILLS");
    const int kills = wanted ? std::atoi(wanted) : 20;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> actionsBeforeKill(1, 40);
    test::TempDir folder;

    std::set<long> acknowledged;
    long next = 0;
    for (int kill = 0; kill < kills; ++kill) {
        {
            borv::test::HelperProcess recorder(SK_USAGE_HELPER, {folder.path().string(), std::to_string(next)});
            const int count = actionsBeforeKill(random);
            for (int seen = 0; seen < count; ++seen) {
                const std::string line = recorder.readLine();
                ASSERT_FALSE(line.empty()) << "the helper stopped";
                acknowledged.insert(std::stol(line));
            }
            recorder.kill();
            for (std::string line = recorder.readLine(); !line.empty(); line = recorder.readLine())
                acknowledged.insert(std::stol(line));
        }
        const std::set<long> recorded = recordedNumbers(folder.path().string());
        for (const long number : acknowledged) ASSERT_TRUE(recorded.contains(number)) << "action " << number << " is lost";
        ASSERT_LE(recorded.size(), acknowledged.size() + 1) << "at most the action being recorded comes on top";
        acknowledged = recorded;
        next = *recorded.rbegin() + 1;
    }
}

}  // namespace
}  // namespace usage_kill_test
}  // namespace sk
