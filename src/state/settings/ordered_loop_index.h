#pragma once

namespace sk {

// Goes round a list of a given length, one position a call, starting at the first: 0, 1, ...,
// length − 1, then 0 again. The length may change from one call to the next; the position is taken
// modulo the new length. Not thread-safe.
class OrderedLoopIndex {
public:
    // −1 before the first call.
    int current() const { return current_; }

    // The next position, in 0 to length − 1; the first call gives 0. Throws std::invalid_argument
    // "Must be greater than zero." for a length of 0 or less, leaving the position as it was.
    int next(int length);

private:
    int current_ = -1;
};

}  // namespace sk
