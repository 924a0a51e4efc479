#include "application/import/resident_growth_watch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sk {
namespace {

constexpr std::int64_t kMiB = 1 << 20;

// Many small blocks, written so that their pages are resident, then freed but the last, which
// keeps the heap's top in place: the freed pages stay with the allocator.
struct TouchedAndFreed {
    std::unique_ptr<char[]> last;

    explicit TouchedAndFreed(std::int64_t bytes) {
        constexpr std::size_t kBlock = 512;
        std::vector<std::unique_ptr<char[]>> blocks(static_cast<std::size_t>(bytes) / kBlock);
        for (auto& block : blocks) {
            block.reset(new char[kBlock]);
            std::memset(block.get(), 1, kBlock);
        }
        last = std::move(blocks.back());
    }
};

TEST(ResidentGrowthWatchTest, ReadsTheResidentMemory) {
    EXPECT_GT(ResidentGrowthWatch::residentBytes(), 0);
}

#if defined(__GLIBC__)
// Each starts from a heap that kept no freed pages (the tests before leave many), so that the
// blocks it writes make the program grow.
TEST(ResidentGrowthWatchTest, HandsBackFreedPagesOnlyOnceTheProgramGrewBeyondWhatIsAllowed) {
    malloc_trim(0);
    ResidentGrowthWatch watch(16 * kMiB, 1);
    const TouchedAndFreed small(4 * kMiB);
    const std::int64_t withSmall = ResidentGrowthWatch::residentBytes();
    watch.step();  // within what is allowed: kept
    EXPECT_GT(ResidentGrowthWatch::residentBytes(), withSmall - 2 * kMiB);
    const TouchedAndFreed large(64 * kMiB);
    const std::int64_t grown = ResidentGrowthWatch::residentBytes();
    watch.step();
    EXPECT_LT(ResidentGrowthWatch::residentBytes(), grown - 32 * kMiB);
}

TEST(ResidentGrowthWatchTest, FinishingHandsBackWhatTheWorkLeft) {
    malloc_trim(0);
    ResidentGrowthWatch watch(1024 * kMiB);
    const TouchedAndFreed left(48 * kMiB);
    const std::int64_t grown = ResidentGrowthWatch::residentBytes();
    for (int step = 0; step < 100; ++step) watch.step();  // far below what is allowed
    EXPECT_GT(ResidentGrowthWatch::residentBytes(), grown - 8 * kMiB);
    watch.finish();
    EXPECT_LT(ResidentGrowthWatch::residentBytes(), grown - 24 * kMiB);
}
#endif

}  // namespace
}  // namespace sk
