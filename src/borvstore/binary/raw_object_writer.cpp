/*
 * Encodes an adapted object into a second writer first, because its byte count goes in front of
 * its data; other values pass to the base writer.
 */
#include "borvstore/binary/raw_object_writer.h"

#include "borvstore/binary/nesting_guard.h"
#include "borvstore/borv_error.h"
#include "borvstore/registry/type_registry.h"

#include <limits>

namespace borv {

void RawObjectWriter::write(const Value& value) {
    const auto object = value.object<Object>();
    if (!object) {
        BinaryWriterImpl::write(value);
        return;
    }
    // Counts this level before depth_ is copied to the nested writer: from 2 it becomes 3, and an
    // object inside then counts as level 4.
    const NestingGuard<BorvError> level(depth_);
    const ResolvedAdapter& resolved = adapterFor(*object);
    RawObjectWriter data(registry());
    data.depth_ = depth_;  // the adapter's values nest inside this one
    resolved.adapter->writeObject(data, *object);
    const auto bytes = data.toBytes();
    writeTypeId(resolved.typeId);
    if (!TypeRegistryImpl::isInternalTypeId(resolved.typeId)) {
        // A larger count would not survive the cast to the signed 32-bit field.
        if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw BorvError("Cannot write a value of " + std::to_string(bytes.size()) +
                            " bytes for an inspector.");
        writeBool(object->isEnumValue());
        writeInt32(static_cast<std::int32_t>(bytes.size()));
    }
    writeBytes(bytes.data(), bytes.size());
}

}  // namespace borv
