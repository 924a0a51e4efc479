/*
 * Decides whether a box file is worth rewriting: a count, a ratio and an estimated gain must all
 * pass.
 */
#include "borvstore/box/compaction_strategy.h"

namespace borv {

bool defaultCompactionStrategy(std::size_t entries, std::size_t deletedEntries, std::uint64_t fileBytes) {
    if (deletedEntries <= 60) return false;
    const bool fewObsolete =
        entries > 0 && static_cast<double>(deletedEntries) / static_cast<double>(entries) <= 0.15;
    if (fewObsolete) return false;
    // With 300 live and 100 obsolete frames in 4 MiB, this gives 1 MiB, just enough.
    const double obsoleteBytes = static_cast<double>(fileBytes) * static_cast<double>(deletedEntries) /
                                 static_cast<double>(entries + deletedEntries);
    return obsoleteBytes >= static_cast<double>(kLeastCompactionGain);
}

}  // namespace borv
