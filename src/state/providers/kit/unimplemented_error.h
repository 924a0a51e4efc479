#pragma once

#include <stdexcept>

namespace sk {

// Thrown by the body of a provider that the program must override when it makes its container
// (the data layer): reading it without the override is a fault of the program, not of the data.
class UnimplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace sk
