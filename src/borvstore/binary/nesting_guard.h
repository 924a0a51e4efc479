#pragma once

#include <cstddef>
#include <string>

namespace borv {

// Lists, sets, maps and adapted records nest at most this many levels deep in one stored value
// (a value that holds no other value is one level). Deeper values are refused when written and
// when read, so that decoding a damaged or crafted file cannot run out of stack and every value
// that was written can be read back.
inline constexpr std::size_t kMaxValueDepth = 512;

// Counts one level for as long as it lives. Throws Error (the writer's BorvError, the reader's
// FormatError) when the level would pass kMaxValueDepth, counting nothing then.
template <class Error>
class NestingGuard {
public:
    explicit NestingGuard(std::size_t& depth) : depth_(depth) {
        if (depth_ >= kMaxValueDepth)
            throw Error("A value nests deeper than " + std::to_string(kMaxValueDepth) + " levels.");
        ++depth_;
    }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    std::size_t& depth_;
};

}  // namespace borv
