#pragma once

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/binary_writer_impl.h"
#include "borvstore/binary/value.h"
#include "borvstore/borv.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace sk::test {

// A record of the declared type id read back from exactly these index/value pairs, as an older
// (or newer) version of the program may have written it: indexes left out, repeated or unknown.
template <class T>
std::shared_ptr<T> readStoredRecord(const borv::BorvImpl& store, int typeId,
                                    const std::vector<std::pair<int, borv::Value>>& fields) {
    borv::BinaryWriterImpl writer(store);
    writer.writeByte(typeId + 32);
    writer.writeByte(static_cast<int>(fields.size()));
    for (const auto& [index, value] : fields) {
        writer.writeByte(index);
        writer.write(value);
    }
    const auto written = writer.toBytes();
    const std::vector<std::uint8_t> bytes(written.begin(), written.end());
    borv::BinaryReaderImpl reader(bytes, store);
    return reader.read().template object<T>();
}

}  // namespace sk::test
