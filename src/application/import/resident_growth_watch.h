#pragma once

#include <cstdint>

namespace sk {

// Watches the process's resident memory during a long read whose allocations come and go (a
// package file's records, parsed and stored one after another): whenever it has grown by more
// than `allowedGrowthBytes` since the watch began or last acted, the heap's freed pages are handed
// back to the system. The allocator keeps every page such a read once touched, so that without
// this the program would stay larger by all the pages its passing records went through, long
// after they were freed. Where the allocator cannot hand pages back (not glibc), nothing is done.
class ResidentGrowthWatch {
public:
    // Reading the memory costs a few microseconds: it is looked at every `stepsBetweenLooks` steps.
    explicit ResidentGrowthWatch(std::int64_t allowedGrowthBytes, int stepsBetweenLooks = 32);

    // After a piece of the work (a record read, say).
    void step();
    // After the last piece: what the work grew the program by is handed back, however little, so
    // that the next work does not start from the pages this one left.
    void finish();

    // The process's resident memory in bytes, 0 where it cannot be read.
    static std::int64_t residentBytes();

private:
    void handBackBeyond(std::int64_t growth);

    std::int64_t allowedGrowth_;
    std::int64_t base_;
    int stepsBetweenLooks_;
    int stepsToNextLook_;
};

}  // namespace sk
