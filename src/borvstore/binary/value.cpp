/*
 * Builds sets and maps without duplicates, and compares, hashes and prints values by recursing
 * into their elements. The set and map constructors use Value::hash to find candidates and
 * Value::operator== to decide, so values that compare equal must also hash alike. The order of
 * elements counts in both equality and hash.
 */
#include "borvstore/binary/value.h"

#include <charconv>
#include <functional>
#include <unordered_map>

namespace borv {
namespace {

std::size_t combine(std::size_t seed, std::size_t hash) {
    // The shifts of the seed make the result depend on order, so [1, 2] and [2, 1] normally hash
    // apart, in line with their being unequal.
    return seed ^ (hash + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2));
}

std::string doubleText(double real) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, real);
    std::string text(buffer, result.ptr);
    // Keeps doubles distinguishable from integers: 5.0 comes out of to_chars as "5" and gains
    // ".0", while "0.5" has its point, "1e+30" its exponent, and "nan" and "inf" are caught by
    // their n.
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    return text;
}

std::string joined(const std::vector<Value>& items) {
    std::string text;
    for (const Value& item : items) {
        if (!text.empty()) text += ", ";
        text += item.toString();
    }
    return text;
}

// Finds an earlier equal value in constant time, so that sets and maps built from long lists stay
// linear while the first occurrence keeps its place.
class FirstOccurrence {
public:
    // The place of an equal value remembered before; else remembers `place` and returns -1.
    template <class ValueAt>
    std::ptrdiff_t findOrRemember(const Value& value, std::size_t place, ValueAt valueAt) {
        const std::size_t hash = value.hash();
        const auto range = byHash_.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it) {
            // Different values can share a hash, so only == settles a match. A NaN equals nothing,
            // itself included, so repeated NaNs are all kept.
            if (valueAt(it->second) == value) return static_cast<std::ptrdiff_t>(it->second);
        }
        // Only the place is stored, and the caller must then append the value at exactly that
        // place, or later lookups would read the wrong element.
        byHash_.emplace(hash, place);
        return -1;
    }

private:
    std::unordered_multimap<std::size_t, std::size_t> byHash_;
};

}  // namespace

bool List::operator==(const List& other) const {
    return elementType == other.elementType && items == other.items;
}

Set::Set(ElementType elementType) : elementType_(elementType) {}

Set::Set(ElementType elementType, std::vector<Value> items) : elementType_(elementType) {
    FirstOccurrence seen;
    items_.reserve(items.size());
    // Looks the value up in items_ at the time of the call, because the incoming item has been
    // moved from by then.
    const auto valueAt = [this](std::size_t place) -> const Value& { return items_[place]; };
    for (Value& item : items) {
        if (seen.findOrRemember(item, items_.size(), valueAt) < 0) items_.push_back(std::move(item));
    }
}

bool Set::operator==(const Set& other) const {
    return elementType_ == other.elementType_ && items_ == other.items_;
}

Map::Map(std::initializer_list<std::pair<Value, Value>> entries)
    : Map(std::vector<std::pair<Value, Value>>(entries)) {}

Map::Map(std::vector<std::pair<Value, Value>> entries) {
    FirstOccurrence seen;
    entries_.reserve(entries.size());
    const auto keyAt = [this](std::size_t place) -> const Value& { return entries_[place].first; };
    // Taken by reference so that keys and values can be moved out. With {a: 1, b: 2, a: 3} the
    // third entry finds place 0 and overwrites its value, giving {a: 3, b: 2}; the repeated key
    // itself is dropped.
    for (auto& [key, value] : entries) {
        const std::ptrdiff_t earlier = seen.findOrRemember(key, entries_.size(), keyAt);
        if (earlier >= 0)
            entries_[static_cast<std::size_t>(earlier)].second = std::move(value);
        else
            entries_.emplace_back(std::move(key), std::move(value));
    }
}

// Entries are compared place by place, so {a: 1, b: 2} and {b: 2, a: 1} are not equal.
bool Map::operator==(const Map& other) const { return entries_ == other.entries_; }

Value::Value(std::shared_ptr<BorvListImpl> list) : storage_(std::move(list)) {}

bool Value::operator==(const Value& other) const {
    // Settles values of different kinds first, as with 5 and 5.0, and makes the as() call below
    // unable to throw.
    if (storage_.index() != other.storage_.index()) return false;
    if (const auto* object = getIf<std::shared_ptr<Object>>()) {
        const auto& otherObject = other.as<std::shared_ptr<Object>>();
        // A null pointer equals only another null pointer, and must be sorted out before equals is
        // called through it.
        if (!*object || !otherObject) return *object == otherObject;
        return (*object)->equals(*otherObject);
    }
    // Containers come back here for each element through their own ==, whereas a BorvListImpl is
    // compared by pointer, not by contents.
    return storage_ == other.storage_;
}

std::size_t Value::hash() const {
    return std::visit(
        [this](const auto& held) -> std::size_t {
            using T = std::decay_t<decltype(held)>;
            // The kind seeds every hash, so that an integer and a double of the same number start
            // from different seeds.
            const std::size_t kind = storage_.index();
            if constexpr (std::is_same_v<T, std::monostate>) {
                return kind;
            } else if constexpr (std::is_same_v<T, Bytes>) {
                return combine(kind, std::hash<std::string_view>{}(std::string_view(
                                         reinterpret_cast<const char*>(held.data()), held.size())));
            } else if constexpr (std::is_same_v<T, List>) {
                // The element type is left out although == checks it: an Any list and an Integer
                // list of the same items may collide, which costs only an extra comparison.
                std::size_t seed = kind;
                for (const Value& item : held.items) seed = combine(seed, item.hash());
                return seed;
            } else if constexpr (std::is_same_v<T, Set>) {
                std::size_t seed = kind;
                for (const Value& item : held.items()) seed = combine(seed, item.hash());
                return seed;
            } else if constexpr (std::is_same_v<T, Map>) {
                std::size_t seed = kind;
                for (const auto& [key, value] : held.entries())
                    seed = combine(combine(seed, key.hash()), value.hash());
                return seed;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<Object>>) {
                // Relies on the object's own hash, so a class that overrides equals must override
                // hash to match, or equal objects would both stay in a set.
                return combine(kind, held ? held->hash() : 0);
            } else {
                // Serves numbers, flags, strings and BorvListImpl pointers; the last hash by
                // address, as they compare.
                return combine(kind, std::hash<T>{}(held));
            }
        },
        storage_);
}

std::string Value::toString() const {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return std::to_string(held);
            } else if constexpr (std::is_same_v<T, double>) {
                return doubleText(held);
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Text is given without quotes, so the string "5" and the integer 5 print the
                // same.
                return held;
            } else if constexpr (std::is_same_v<T, Bytes>) {
                std::string text;
                // Each byte adds at least one digit, so the text is empty only before the first
                // one and no separator is missed.
                for (std::uint8_t byte : held) text += (text.empty() ? "" : ", ") + std::to_string(byte);
                return "[" + text + "]";
            } else if constexpr (std::is_same_v<T, List>) {
                return "[" + joined(held.items) + "]";
            } else if constexpr (std::is_same_v<T, Set>) {
                return "{" + joined(held.items()) + "}";
            } else if constexpr (std::is_same_v<T, Map>) {
                std::string text;
                for (const auto& [key, value] : held.entries())
                    text += (text.empty() ? "" : ", ") + key.toString() + ": " + value.toString();
                return "{" + text + "}";
            } else if constexpr (std::is_same_v<T, std::shared_ptr<BorvListImpl>>) {
                return "BorvList";
            } else {
                return held ? held->toString() : "null";
            }
        },
        storage_);
}

}  // namespace borv
