#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/binary/value.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace borv::test {

// How many records batch `id` holds: 1 to 40, so that most batches span several pages of the
// file and a kill can land in the middle of one.
inline std::uint32_t recordsInBatch(std::uint32_t id) { return 1 + (id * 13) % 40; }

inline Key recordKey(std::uint32_t id, std::uint32_t part) {
    return "batch-" + std::to_string(id) + "-" + std::to_string(part);
}

// What the appending helper writes as batch `id`: its records of 20 to 1,220 bytes and an
// overwrite of one of eight scratch keys, so that the box also compacts now and then.
inline std::vector<std::pair<Key, Value>> batchEntries(std::uint32_t id) {
    std::vector<std::pair<Key, Value>> entries;
    for (std::uint32_t part = 0; part < recordsInBatch(id); ++part) {
        const std::size_t size = 20 + (id * 37 + part * 101) % 1200;
        std::string record = std::to_string(id) + ":";
        record.append(size, static_cast<char>('a' + (id + part) % 26));
        entries.emplace_back(recordKey(id, part), std::move(record));
    }
    entries.emplace_back("scratch-" + std::to_string(id % 8), static_cast<std::int64_t>(id));
    return entries;
}

}  // namespace borv::test
