/*
 * Advances a wrapping position; from 4, with the length cut to 3, (4 + 1) % 3 gives 2.
 */
#include "state/settings/ordered_loop_index.h"

#include <stdexcept>

namespace sk {

int OrderedLoopIndex::next(int length) {
    if (length <= 0) throw std::invalid_argument("Must be greater than zero.");
    const int advanced = (current_ + 1) % length;
    current_ = advanced < 0 ? advanced + length : advanced;
    return current_;
}

}  // namespace sk
