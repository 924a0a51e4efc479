#pragma once

#include "borvstore/borv_error.h"
#include "borvstore/box/box_base_impl.h"
#include "borvstore/util/type_name.h"

#include <concepts>
#include <memory>
#include <optional>
#include <vector>

namespace borv {

// How values of a box's value type T are read and written:
// - Value, the catch-all type: any value, as it is;
// - a stored object type (derived from Object): a shared pointer, null when absent;
// - a built-in kind held by Value (std::string, std::int64_t, double, bool, Bytes, List, Map):
//   an optional, none when absent or null.
// A stored value of another type fails the read (BorvError for objects, std::bad_variant_access
// for built-in kinds).
template <class T>
struct BoxValue {
    using Read = std::optional<T>;
    using Write = T;
    static Read read(const std::optional<Value>& value) {
        if (!value || value->isNull()) return std::nullopt;
        return value->as<T>();
    }
};

template <>
struct BoxValue<Value> {
    using Read = std::optional<Value>;
    using Write = Value;
    static Read read(const std::optional<Value>& value) { return value; }
};

template <std::derived_from<Object> T>
struct BoxValue<T> {
    using Read = std::shared_ptr<T>;
    using Write = std::shared_ptr<T>;
    static Read read(const std::optional<Value>& value) {
        if (!value || value->isNull()) return nullptr;
        auto object = value->object<T>();
        if (!object) throw BorvError("A value of the box is not of type " + typeName(typeid(T)) + ".");
        return object;
    }
};

// A box whose values are of type T (see BoxValue). What BoxBaseImpl says holds for it.
template <class T>
class Box final : public BoxBaseImpl {
public:
    using Read = typename BoxValue<T>::Read;
    using Write = typename BoxValue<T>::Write;
    using BoxBaseImpl::BoxBaseImpl;

    // The key's value, or none (see BoxValue).
    Read read(const Key& key) const { return BoxValue<T>::read(get(key)); }
    // The value of one of the box's live frames (see frames()).
    Read read(const FramePtr& frame) const { return BoxValue<T>::read(value(frame)); }
    // The value of a live frame, read for the caller alone (see valueOnce).
    Read readOnce(const FramePtr& frame) const { return BoxValue<T>::read(valueOnce(frame)); }
    // The live values in key order; the first value that cannot be read fails the call.
    std::vector<Read> values() const {
        std::vector<Read> result;
        for (const FramePtr& frame : frames()) result.push_back(read(frame));
        return result;
    }

    Status put(Key key, Write value) { return putValue(std::move(key), Value(std::move(value))); }
    // Entries in the given order; a key listed twice gives two frames, the later one wins.
    Status putAll(std::vector<std::pair<Key, Write>> entries) {
        std::vector<std::pair<Key, Value>> values;
        values.reserve(entries.size());
        for (auto& [key, value] : entries) values.emplace_back(std::move(key), Value(std::move(value)));
        return putAllValues(std::move(values));
    }
    // The entries, then the deletions, all of them or none (see writeAndDeleteAll).
    Status putAndDeleteAll(std::vector<std::pair<Key, Write>> entries, const std::vector<Key>& deletions) {
        std::vector<std::pair<Key, Value>> values;
        values.reserve(entries.size());
        for (auto& [key, value] : entries) values.emplace_back(std::move(key), Value(std::move(value)));
        return writeAndDeleteAll(std::move(values), deletions);
    }
};

}  // namespace borv
