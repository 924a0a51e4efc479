/*
 * Compares, hashes and prints moments and lengths of time by their microsecond count.
 */
#include "borvstore/adapters/date_time.h"

#include <functional>
#include <typeinfo>

namespace borv {

bool DateTime::equals(const Object& other) const {
    // The exact type must match, so a DateTimeWithoutTZ differs from a local DateTime of the same
    // moment, whichever side is asked.
    if (typeid(other) != typeid(*this)) return false;
    const auto& that = static_cast<const DateTime&>(other);
    return micros_ == that.micros_ && utc_ == that.utc_;
}

// The type is left out, so those two unequal values share a hash.
std::size_t DateTime::hash() const { return std::hash<std::int64_t>{}(micros_) ^ (utc_ ? 1 : 0); }

std::string DateTime::toString() const {
    return "DateTime(" + std::to_string(micros_) + " us" + (utc_ ? ", UTC)" : ", local)");
}

bool Duration::equals(const Object& other) const {
    const auto* that = dynamic_cast<const Duration*>(&other);
    return that && micros_ == that->micros_;
}

std::size_t Duration::hash() const { return std::hash<std::int64_t>{}(micros_); }

std::string Duration::toString() const { return "Duration(" + std::to_string(micros_) + " us)"; }

}  // namespace borv
