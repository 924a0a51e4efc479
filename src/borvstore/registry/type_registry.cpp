/*
 * Keeps adapters in a vector in registration order, with a map from stored type id to vector
 * index. Registration goes through add(), which turns the declared id into the stored one, rejects
 * taken ids for external adapters and then appends or replaces. Lookups by id use the map, while
 * lookups by type or value walk the vector, so there the order of registration can decide which
 * adapter is found.
 */
#include "borvstore/registry/type_registry.h"

#include "borvstore/adapters/built_in_adapters.h"
#include "borvstore/borv_error.h"
#include "borvstore/util/logger.h"

namespace borv {
namespace {

constexpr const char* kCatchAllWarning =
    "Registering type adapters for dynamic type must be avoided, otherwise all the write requests to Borv "
    "will be "
    "handled by given adapter. Please explicitly provide adapter type on registerAdapter method to avoid "
    "this kind "
    "of issues. For example if you want to register MyTypeAdapter for MyType class you can call like this: "
    "registerAdapter<MyType>(MyTypeAdapter())";

std::string described(const TypeAdapterBase& adapter) {
    return adapter.name() + " (typeId " + std::to_string(adapter.typeId()) + ")";
}

}  // namespace

int TypeRegistryImpl::calculateTypeId(int declaredId, bool internal) {
    // Internal 31 stays 31, while 32 becomes 256 and 95 becomes 319.
    if (internal) return declaredId < 32 ? declaredId : declaredId + 224;
    if (declaredId < 0 || declaredId > maxExtendedExternalTypeId) {
        throw BorvError("TypeId " + std::to_string(declaredId) +
                        " not allowed. Type ids must be in the range 0 <= typeId <= " +
                        std::to_string(maxExtendedExternalTypeId) + ".");
    }
    // External ids step over the internal block at 256 to 319: 223 is stored as 255, but 224 would
    // land on 256 and so becomes 320.
    return declaredId + 32 <= maxTypeId ? declaredId + 32 : declaredId + 96;
}

bool TypeRegistryImpl::isInternalTypeId(int storedId) {
    return (storedId >= 0 && storedId < 32) || (storedId >= 256 && storedId < 320);
}

const ResolvedAdapter* TypeRegistryImpl::findAdapterForTypeId(int storedId) const {
    const auto found = byTypeId_.find(storedId);
    return found == byTypeId_.end() ? nullptr : &adapters_[found->second];
}

const ResolvedAdapter* TypeRegistryImpl::findAdapterForType(std::type_index type) const {
    for (const ResolvedAdapter& resolved : adapters_) {
        if (resolved.type == type) return &resolved;
    }
    return nullptr;
}

const ResolvedAdapter* TypeRegistryImpl::findAdapterForValue(const Object& value) const {
    const std::type_index exact(typeid(value));
    const ResolvedAdapter* firstServing = nullptr;
    for (const ResolvedAdapter& resolved : adapters_) {
        if (resolved.type == exact) return &resolved;
        // Only remembered, because an exact match may come later: with a base type registered
        // before its derived type, a derived value still gets its own adapter.
        if (!firstServing && resolved.serves(value)) firstServing = &resolved;
    }
    return firstServing;
}

// Because these are registered as internal, a second call replaces them in place instead of
// throwing.
void TypeRegistryImpl::registerDefaultAdapters() {
    registerAdapter<DateTime>(std::make_shared<DateTimeWithTimezoneAdapter>(), true);
    registerAdapter<DateTimeWithoutTZ>(std::make_shared<DateTimeAdapter>(), true);
    registerAdapter<BigInt>(std::make_shared<BigIntAdapter>(), true);
    registerAdapter<Duration>(std::make_shared<DurationAdapter>(), true);
}

// With null, BorvListImpl::box() throws its BorvError.
std::shared_ptr<BoxBase> TypeRegistryImpl::getBoxWithoutCheckInternal(const std::string&) const {
    return nullptr;
}

void TypeRegistryImpl::add(ResolvedAdapter resolved, bool internal, bool catchAll) {
    if (catchAll) Logger::w(kCatchAllWarning);
    const int declaredId = resolved.adapter->typeId();
    resolved.typeId = calculateTypeId(declaredId, internal);
    if (!internal) {
        if (byTypeId_.contains(resolved.typeId))
            throw BorvError("There is already a TypeAdapter for typeId " + std::to_string(declaredId) + ".");
        // A second adapter for the same type under another id only causes a warning. It is still
        // added and can be found by its id, but lookups by type return the earlier one.
        if (const ResolvedAdapter* existing = findAdapterForType(resolved.type);
            existing && existing->adapter->typeId() != declaredId) {
            const std::string fresh = described(*resolved.adapter);
            const std::string registered = described(*existing->adapter);
            Logger::w("WARNING: You are trying to register " + fresh + " for type " + resolved.typeName +
                      " but there is already a TypeAdapter for this type: " + registered + ". Note that " +
                      fresh + " will have no effect as " + registered +
                      " takes precedence. If you want to override the existing adapter, set override: true.");
        }
    }
    // Only internal adapters get here with a taken id. Replacing in place keeps the index, and so
    // the position in the lookup order.
    if (const auto found = byTypeId_.find(resolved.typeId); found != byTypeId_.end()) {
        adapters_[found->second] = std::move(resolved);
        return;
    }
    // The size before the append is the index of the new entry, so this must precede push_back.
    byTypeId_.emplace(resolved.typeId, adapters_.size());
    adapters_.push_back(std::move(resolved));
}

}  // namespace borv
