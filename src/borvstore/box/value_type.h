#pragma once

#include "borvstore/binary/value.h"
#include "borvstore/util/type_name.h"

#include <string>
#include <typeindex>

namespace borv {

// The value type a box was opened with; a box is looked up only with exactly that type.
struct ValueType {
    std::type_index type;
    std::string name;

    template <class T>
    static ValueType of() {
        // Value is the catch-all type: any storable value.
        return ValueType{typeid(T), std::is_same_v<T, Value> ? std::string("dynamic") : typeName(typeid(T))};
    }
    bool operator==(const ValueType& other) const { return type == other.type; }
};

}  // namespace borv
