#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace borv {

// The base of every value that is stored through a type adapter: the built-in date-time, big
// integer and duration values, and the program's stored records. Values hold objects by shared
// pointer, so one instance can sit in a box and in any number of lists at once.
class Object {
public:
    virtual ~Object() = default;

    // Value equality where the type has it; by default two objects are equal only when they are
    // the same instance.
    virtual bool equals(const Object& other) const { return this == &other; }
    virtual std::size_t hash() const { return std::hash<const void*>{}(this); }
    virtual std::string toString() const;
    // Whether the value is one of an enumeration's values; only the raw object encoding records it.
    virtual bool isEnumValue() const { return false; }
};

}  // namespace borv
