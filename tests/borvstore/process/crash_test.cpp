#include "borvstore/process/batches.h"
#include "borvstore/process/helper_process.h"
#include "borvstore/store_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <set>

namespace borv {
namespace crash_test {
namespace {

class CrashTest : public test::StoreFixture {
protected:
    // 50 kills here; BORV_CRASH_KILLS=1000 for the long run by hand.
    static int kills() {
        const char* wanted = std::getenv("BORV_CRASH_KILLS");
        return wanted ? std::atoi(wanted) : 50;
    }
};

// A helper appends batches as fast as it can and is killed after a random number of them. Then
// every batch it reported as written must be in the box, whole; the batch it may have been writing
// when it was killed must be wholly there or wholly absent; and the box must stay writable.
TEST_F(CrashTest, EveryBatchIsWhollyThereOrWhollyAbsentAfterAKill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> batchesBeforeKill(1, 25);

    std::set<std::uint32_t> acknowledged;
    std::uint32_t next = 0;
    int unfinishedWhole = 0, unfinishedAbsent = 0;
    const int total = kills();
    for (int kill = 0; kill < total; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // A fresh box every 100 kills, so that a long run's reopens stay as quick as a short run's.
        const std::string boxName = "crash-" + std::to_string(kill / 100);
        {
            test::HelperProcess writer(BORV_BOX_HELPER, {"append", folder.path().string(), boxName, std::to_string(next)});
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
        auto box = open(boxName);
        ASSERT_NE(box, nullptr);
        // The helper writes one batch at a time and reports each once written, so the only batch it
        // can have been writing is the one after the last it reported.
        const std::uint32_t unfinished = *acknowledged.rbegin() + 1;
        for (std::uint32_t id = next; id <= unfinished; ++id) {
            const auto entries = test::batchEntries(id);
            std::size_t present = 0;
            for (const auto& [key, value] : entries) {
                if (key.asString().starts_with("scratch")) continue;  // overwritten by later batches
                if (box->read(key) == value) ++present;
            }
            const std::size_t records = entries.size() - 1;
            if (id < unfinished) {
                ASSERT_EQ(present, records) << "acknowledged batch " << id << " is not whole";
            } else {
                ASSERT_TRUE(present == 0 || present == records)
                    << "batch " << id << " holds " << present << " of its " << records << " records";
                ++(present == 0 ? unfinishedAbsent : unfinishedWhole);
            }
        }
        box->close();
        next = unfinished;
    }
    std::cout << total << " kills, " << acknowledged.size() << " acknowledged batches all whole; the batch after "
              << "the last acknowledged one was wholly there " << unfinishedWhole << " times and wholly absent "
              << unfinishedAbsent << " times\n";
}

}  // namespace
}  // namespace crash_test
}  // namespace borv
