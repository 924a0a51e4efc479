/*
 * Gives the contents of one fixture box as typed keys and values, so that a test can check what
 * the box file reads as and can also put the same entries again and compare the bytes.
 */
#pragma once

#include "borvstore/adapters/big_int.h"
#include "borvstore/adapters/date_time.h"
#include "borvstore/binary/key.h"
#include "borvstore/binary/value.h"

#include <memory>
#include <utility>
#include <vector>

namespace borv::test {

// What tests/fixtures/borvstore/every_value_kind.borv holds, one put each, in this order. The file
// was written by the engine as it was before its load and write paths were reworked.
inline std::vector<std::pair<Key, Value>> fixtureEntries() {
    // Order and types both count: entries put in another order, or 42 given as 42.0, would no
    // longer yield the bytes of the fixture. The times are whole milliseconds given in
    // microseconds, 1704067200123000 being 1704067200123 ms, so no part below a millisecond is at
    // stake.
    return {
        {"null", Value()},
        {"integer", 42},
        {"negative", -7},
        {"double", 2.5},
        {"true", true},
        {"text", "Nur Aisyah"},
        {"malay", "Selamat pagi, cikgu \xE2\x80\x94 \xC3\xA9"},
        {"bytes", Bytes{0, 1, 254, 255}},
        {"integers", List{ElementType::Integer, {1, 2, 3}}},
        {"doubles", List{ElementType::Double, {0.5, -1.25}}},
        {"booleans", List{ElementType::Boolean, {true, false}}},
        {"strings", List{ElementType::String, {"a", "bc"}}},
        {"any", List{ElementType::Any, {1, Value(), "x", List{ElementType::Any, {2.0}}}}},
        {"map", Map{{"mark", 90}, {1, "one"}}},
        {"integer set", Set(ElementType::Integer, {3, 1})},
        {"string set", Set(ElementType::String, {"x"})},
        {"any set", Set(ElementType::Any, {true, "y"})},
        {"date-time", std::make_shared<DateTime>(1704067200000000, true)},
        {"local date-time", std::make_shared<DateTimeWithoutTZ>(1704067200123000)},
        {"big integer", BigInt::parse("-123456789012345678901234567890")},
        {"duration", std::make_shared<Duration>(90000000)},
        {4294967295u, "largest integer key"},
        {"\xE2\x82\xAC key", "a key that is not ASCII"},
    };
}

}  // namespace borv::test
