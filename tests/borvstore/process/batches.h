#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/binary/value.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace borv::test {

// What the appending helper writes as batch `id`: three records of 20 to 320 bytes and an
// overwrite of one of eight scratch keys, so that the box also compacts now and then.
inline std::vector<std::pair<Key, Value>> batchEntries(std::uint32_t id) {
    std::vector<std::pair<Key, Value>> entries;
    for (std::uint32_t part = 0; part < 3; ++part) {
        const std::size_t size = 20 + (id * 37 + part * 101) % 300;
        std::string record = std::to_string(id) + ":";
        record.append(size, static_cast<char>('a' + (id + part) % 26));
        entries.emplace_back("batch-" + std::to_string(id) + "-" + std::to_string(part), std::move(record));
    }
    entries.emplace_back("scratch-" + std::to_string(id % 8), static_cast<std::int64_t>(id));
    return entries;
}

}  // namespace borv::test
