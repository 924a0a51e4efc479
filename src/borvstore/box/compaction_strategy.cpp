#include "borvstore/box/compaction_strategy.h"

namespace borv {

bool defaultCompactionStrategy(std::size_t entries, std::size_t deletedEntries) {
    if (deletedEntries <= 60) return false;
    return entries == 0 || static_cast<double>(deletedEntries) / static_cast<double>(entries) > 0.15;
}

}  // namespace borv
