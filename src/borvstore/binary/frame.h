#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/binary/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace borv {

// One write (a key and its new value) or one deletion (a key alone), in memory. On disk a frame
// is: u32 length L (the whole frame), the key, the typed value (nothing for a deletion), and the
// CRC-32 of the L - 4 bytes before it. These bytes never change meaning: box files depend on them.
struct Frame {
    Key key;
    std::optional<Value> value;  // none only in a deletion frame; a stored null is Value()
    bool deleted = false;
    std::optional<std::uint32_t> length;  // bytes on disk, length field and CRC included
    std::int64_t offset = -1;             // position of the first byte in the box file

    static Frame write(Key key, Value value) {
        return Frame{std::move(key), std::move(value), false, {}, -1};
    }
    static Frame deletion(Key key) { return Frame{std::move(key), std::nullopt, true, {}, -1}; }

    // Key, value, length and the deleted flag; the offset takes no part.
    bool operator==(const Frame& other) const;
    std::string toString() const;
};

// The keystore, the box and the storage backend share frames: the backend sets length and offset
// of the very frames the keystore holds.
using FramePtr = std::shared_ptr<Frame>;

}  // namespace borv
