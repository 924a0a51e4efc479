#pragma once

#include "borvstore/binary/object.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace borv {

class Value;
class BorvListImpl;

using Bytes = std::vector<std::uint8_t>;

// The declared element type of a list or set. It decides the type byte a list or set is written
// under, whatever the elements happen to be: an Any list that holds only integers is still a list
// of any values. Typed lists hold no nulls.
enum class ElementType { Any, Integer, Double, Boolean, String };

struct List {
    ElementType elementType = ElementType::Any;
    std::vector<Value> items;
    bool operator==(const List&) const;
};

// A set keeps its elements unique, in the order of their first occurrence.
class Set {
public:
    // Two constructors rather than a default argument: Value is not complete here.
    explicit Set(ElementType elementType = ElementType::Any);
    Set(ElementType elementType, std::vector<Value> items);
    ElementType elementType() const { return elementType_; }
    const std::vector<Value>& items() const { return items_; }
    bool operator==(const Set&) const;

private:
    ElementType elementType_;
    std::vector<Value> items_;
};

// A map in insertion order. A repeated key keeps the later value at the first key's place.
class Map {
public:
    Map() = default;
    Map(std::initializer_list<std::pair<Value, Value>> entries);
    explicit Map(std::vector<std::pair<Value, Value>> entries);
    const std::vector<std::pair<Value, Value>>& entries() const { return entries_; }
    bool operator==(const Map&) const;

private:
    std::vector<std::pair<Value, Value>> entries_;
};

// One storable value. Integers and doubles stay apart (5 and 5.0 are different values and are
// written under different type bytes).
class Value {
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, bool, std::string, Bytes, List, Set,
                                 Map, std::shared_ptr<BorvListImpl>, std::shared_ptr<Object>>;

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I integer) : storage_(static_cast<std::int64_t>(integer)) {}
    Value(double real) : storage_(real) {}
    Value(bool flag) : storage_(flag) {}
    Value(std::string text) : storage_(std::move(text)) {}
    Value(const char* text) : storage_(std::string(text)) {}
    Value(Bytes bytes) : storage_(std::move(bytes)) {}
    Value(List list) : storage_(std::move(list)) {}
    Value(Set set) : storage_(std::move(set)) {}
    Value(Map map) : storage_(std::move(map)) {}
    Value(std::shared_ptr<BorvListImpl> list);
    template <std::derived_from<Object> T>
    Value(std::shared_ptr<T> object) : storage_(std::shared_ptr<Object>(std::move(object))) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(storage_); }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(storage_);
    }
    // Throws std::bad_variant_access when the value is of another kind.
    template <class T>
    const T& as() const {
        return std::get<T>(storage_);
    }
    template <class T>
    const T* getIf() const {
        return std::get_if<T>(&storage_);
    }
    // The adapted object, when the value is one of type T (or derived from it); else null.
    template <class T>
    std::shared_ptr<T> object() const {
        const auto* held = std::get_if<std::shared_ptr<Object>>(&storage_);
        return held ? std::dynamic_pointer_cast<T>(*held) : nullptr;
    }
    const Storage& storage() const { return storage_; }

    // Deep equality; objects compare with Object::equals.
    bool operator==(const Value& other) const;
    std::size_t hash() const;
    // The text form used in messages: null, 5, 5.0, true, text, [1, x], {a: 1}.
    std::string toString() const;

private:
    Storage storage_;
};

struct ValueHash {
    std::size_t operator()(const Value& value) const { return value.hash(); }
};

}  // namespace borv
