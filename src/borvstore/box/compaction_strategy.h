#pragma once

#include <cstddef>
#include <cstdint>

namespace borv {

// The least a rewrite of a box file must win back. A rewrite costs a new file, two flushes to the
// disk and a rename whatever it wins, so a box of small values that are written over often (the
// settings) waits until its obsolete frames make up this much instead of paying that every few
// dozen writes.
inline constexpr std::uint64_t kLeastCompactionGain = 1024 * 1024;

// Whether a box should rewrite its file of `fileBytes`: more than 60 obsolete frames, more than
// 15% of the live entries (always, with no live entry), and obsolete frames of about
// kLeastCompactionGain bytes or more, reckoned at the file's mean frame size.
bool defaultCompactionStrategy(std::size_t entries, std::size_t deletedEntries, std::uint64_t fileBytes);

}  // namespace borv
