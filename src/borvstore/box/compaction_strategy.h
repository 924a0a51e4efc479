#pragma once

#include <cstddef>

namespace borv {

// Whether a box should rewrite its file: more than 60 obsolete frames, and more than 15% of the
// live entries (always, with no live entry).
bool defaultCompactionStrategy(std::size_t entries, std::size_t deletedEntries);

}  // namespace borv
