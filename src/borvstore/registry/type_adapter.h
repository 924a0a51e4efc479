#pragma once

#include "borvstore/binary/object.h"
#include "borvstore/util/type_name.h"

#include <concepts>
#include <memory>
#include <string>

namespace borv {

class BinaryReader;
class BinaryWriter;

// What the registry keeps of an adapter, whatever type it serves. Implement TypeAdapter<T> below.
class TypeAdapterBase {
public:
    virtual ~TypeAdapterBase() = default;

    // The declared id: 0 to 65439 for the program's adapters; the built-in ones use internal ids.
    virtual int typeId() const = 0;
    virtual std::shared_ptr<Object> readObject(BinaryReader& reader) const = 0;
    virtual void writeObject(BinaryWriter& writer, const Object& value) const = 0;
    virtual std::string name() const { return typeName(typeid(*this)); }
};

// Turns values of T into bytes and back. The caller writes the type id; write() writes only the
// value's data and read() starts right after the id. Adapters hold no state and are shared.
template <std::derived_from<Object> T>
class TypeAdapter : public TypeAdapterBase {
public:
    virtual std::shared_ptr<T> read(BinaryReader& reader) const = 0;
    virtual void write(BinaryWriter& writer, const T& value) const = 0;

    std::shared_ptr<Object> readObject(BinaryReader& reader) const final { return read(reader); }
    // The registry hands an adapter only values of its type (or derived from it).
    void writeObject(BinaryWriter& writer, const Object& value) const final {
        write(writer, dynamic_cast<const T&>(value));
    }
};

}  // namespace borv
