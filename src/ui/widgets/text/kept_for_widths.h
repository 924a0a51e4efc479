#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace sk {

// What a widget measured for the last few widths a layout asked, the most recently asked first.
// While a page is laid out its layouts ask a wrapped text for a handful of widths in turn (none,
// a guess, the final one), many times each, and measuring the text is what costs.
template <class Measured>
class KeptForWidths {
public:
    // The value kept for `width`, else `measure(width)`, kept in place of the least recently asked.
    template <class Measure>
    const Measured& at(int width, Measure&& measure) {
        const auto kept = std::find_if(kept_.begin(), kept_.end(), [width](const Entry& entry) { return entry.width == width; });
        if (kept != kept_.end()) {
            std::rotate(kept_.begin(), kept, kept + 1);
        } else {
            if (kept_.size() == kWidthsKept) kept_.pop_back();
            kept_.insert(kept_.begin(), Entry{width, measure(width)});
        }
        return kept_.front().value;
    }
    void clear() { kept_.clear(); }

private:
    static constexpr std::size_t kWidthsKept = 6;
    struct Entry {
        int width;
        Measured value;
    };
    std::vector<Entry> kept_;
};

}  // namespace sk
