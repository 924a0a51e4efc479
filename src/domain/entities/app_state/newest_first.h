#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sk {

// Orders timestamped items newest first, keeping the order of items with equal times (so
// what was put in front stays in front), and drops the oldest beyond `limit`.
template <typename Item>
void keepNewestFirst(std::vector<Item>& items, std::size_t limit) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.timestamp > b.timestamp; });
    if (items.size() > limit) items.resize(limit);
}

}  // namespace sk
