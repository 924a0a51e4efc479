#include "borvstore/process/batches.h"
#include "borvstore/process/helper_process.h"
#include "borvstore/store_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace borv {
namespace {

class CrashTest : public test::StoreFixture {};

// A helper appends batches as fast as it can and is killed after a random number of them; every
// batch it reported as written must then be in the box, whole, and the box must stay writable.
TEST_F(CrashTest, EveryAcknowledgedBatchSurvivesAKill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> batchesBeforeKill(1, 25);

    std::set<std::uint32_t> acknowledged;
    std::map<std::uint32_t, std::vector<std::pair<Key, Value>>> expected;
    std::uint32_t next = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        {
            test::HelperProcess writer({"append", folder.path().string(), "crash", std::to_string(next)});
            const int wanted = batchesBeforeKill(random);
            for (int seen = 0; seen < wanted; ++seen) {
                const std::string line = writer.readLine();
                ASSERT_FALSE(line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) << line;
                acknowledged.insert(static_cast<std::uint32_t>(std::stoul(line)));
            }
            writer.kill();
            // Ids printed before the kill but not yet read were acknowledged too.
            for (std::string line = writer.readLine(); !line.empty(); line = writer.readLine())
                acknowledged.insert(static_cast<std::uint32_t>(std::stoul(line)));
        }

        reopen();
        auto box = open("crash");
        ASSERT_NE(box, nullptr);
        for (const std::uint32_t id : acknowledged) {
            auto& entries = expected[id];
            if (entries.empty()) entries = test::batchEntries(id);
            for (const auto& [key, value] : entries) {
                if (key.asString().starts_with("scratch")) continue;  // overwritten by later batches
                ASSERT_EQ(box->read(key), value) << "batch " << id << " " << key.toString();
            }
        }
        box->close();
        next = *acknowledged.rbegin() + 1;
    }
}

}  // namespace
}  // namespace borv
