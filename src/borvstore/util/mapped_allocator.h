#pragma once

#include <cstddef>
#include <new>

#include <sys/mman.h>

namespace borv {

// Gives a large array of the store's index (a compact list of keys, its filter) pages of its own
// from the system, outside the heap: the index lives as long as its box and grows as the box is
// written, while the values being written come and go around it. In the heap its blocks would sit
// between those short-lived allocations, keeping the pages around them from ever emptying whole
// and going back to the system; here a block given up goes back at once. Arrays of fewer than
// kMappedFrom bytes stay in the heap, where a page of their own would cost more than they hold.
template <class T>
class MappedAllocator {
public:
    using value_type = T;
    static constexpr std::size_t kMappedFrom = 64 * 1024;

    MappedAllocator() = default;
    template <class U>
    MappedAllocator(const MappedAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kMappedFrom) return static_cast<T*>(::operator new(bytes));
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) throw std::bad_alloc();
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t count) noexcept {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kMappedFrom) ::operator delete(block);
        else munmap(block, bytes);
    }

    template <class U>
    bool operator==(const MappedAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace borv
