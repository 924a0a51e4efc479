#pragma once

#include "borvstore/status.h"

#include <stdexcept>
#include <string>

namespace sk {

// A box write or open that the engine answered with a failed status. Raised inside a repository
// operation so that its guard answers `storageError` like for any other engine exception.
class StoreFailure : public std::runtime_error {
public:
    explicit StoreFailure(const borv::Status& status) : std::runtime_error(status.toString()) {}
};

// Passes an ok status; throws StoreFailure for any other.
inline void requireOk(const borv::Status& status) {
    if (!status) throw StoreFailure(status);
}

template <class T>
T requireOk(borv::StatusOr<T> result) {
    if (!result) throw StoreFailure(result.status());
    return std::move(result).value();
}

}  // namespace sk
