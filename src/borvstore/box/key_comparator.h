#pragma once

#include "borvstore/binary/key.h"

#include <string_view>

namespace borv {

// The order of keys in every box: integer keys first, ascending; then string keys in UTF-16
// code-unit order (so "B" < "a", "10" < "9", and U+FFFD sorts after U+1F600).
// Returns a negative number, 0 or a positive number.
int defaultKeyComparator(const Key& a, const Key& b);
// The same order for the bytes of two string keys.
int compareStringKeys(std::string_view a, std::string_view b);
// How many bytes the two strings share from their start.
std::size_t sharedPrefixLength(std::string_view a, std::string_view b);

struct KeyLess {
    bool operator()(const Key& a, const Key& b) const { return defaultKeyComparator(a, b) < 0; }
};

}  // namespace borv
