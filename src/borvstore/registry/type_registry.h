#pragma once

#include "borvstore/registry/type_adapter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace borv {

class BoxBase;

// One registered adapter: the type it serves, the adapter, and the stored id written in box files.
struct ResolvedAdapter {
    std::type_index type;
    std::string typeName;
    std::shared_ptr<const TypeAdapterBase> adapter;
    int typeId;
    bool (*serves)(const Object& value);  // the value is of the type or derives from it
};

// The adapters by stored type id, in registration order (lookups by value walk that order).
// Filled at start-up before the first box opens, only read afterwards; main thread only.
class TypeRegistryImpl {
public:
    static constexpr int maxTypeId = 255;                                     // largest one-byte id
    static constexpr int maxExtendedTypeId = 65535;                           // largest stored id
    static constexpr int maxExtendedExternalTypeId = maxExtendedTypeId - 96;  // largest declared id

    TypeRegistryImpl() = default;
    virtual ~TypeRegistryImpl() = default;
    TypeRegistryImpl(const TypeRegistryImpl&) = delete;
    TypeRegistryImpl& operator=(const TypeRegistryImpl&) = delete;

    // Registers an adapter for values of T. Throws BorvError for a declared id out of range and,
    // for external adapters, for a stored id already taken; nothing is registered then.
    template <std::derived_from<Object> T>
    void registerAdapter(std::shared_ptr<const TypeAdapter<T>> adapter, bool internal = false) {
        add(ResolvedAdapter{typeid(T), borv::typeName(typeid(T)), std::move(adapter), 0,
                            [](const Object& value) { return dynamic_cast<const T*>(&value) != nullptr; }},
            internal, std::is_same_v<T, Object>);
    }

    // Declared 0..31 external -> +32, 32..223 external -> +32, 224..65439 external -> +96;
    // internal ids below 32 stay, others get +224.
    static int calculateTypeId(int declaredId, bool internal);
    // Stored ids 0..31 and 256..319.
    static bool isInternalTypeId(int storedId);

    // The pointers below stay valid until the next registration.
    const ResolvedAdapter* findAdapterForTypeId(int storedId) const;
    const ResolvedAdapter* findAdapterForType(std::type_index type) const;
    template <class T>
    const ResolvedAdapter* findAdapterForType() const {
        return findAdapterForType(typeid(T));
    }
    // The first adapter for exactly the value's type; else the first whose type the value derives from.
    const ResolvedAdapter* findAdapterForValue(const Object& value) const;

    // The built-in date-time (18), date-time without zone (16), big integer (17) and duration (20).
    void registerDefaultAdapters();

    // The open box of that (lower-cased) name, for object lists. The store root knows its boxes;
    // a bare registry knows none.
    virtual std::shared_ptr<BoxBase> getBoxWithoutCheckInternal(const std::string& name) const;

private:
    void add(ResolvedAdapter resolved, bool internal, bool catchAll);

    std::vector<ResolvedAdapter> adapters_;
    std::unordered_map<int, std::size_t> byTypeId_;
};

}  // namespace borv
