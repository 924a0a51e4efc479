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
//
// A frame read from the box file when the box opens keeps its value in the file (`unread`): only
// its key, length and offset are in memory until the box decodes the value on its first read.
struct Frame {
    Key key;
    // None in a deletion frame and in an unread one; a stored null is Value().
    std::optional<Value> value;
    bool deleted = false;
    std::optional<std::uint32_t> length;  // bytes on disk, length field and CRC included
    std::int64_t offset = -1;             // position of the first byte in the box file
    bool unread = false;                  // the value is still only in the file, at offset

    static Frame write(Key key, Value value) {
        return Frame{std::move(key), std::move(value), false, {}, -1, false};
    }
    static Frame deletion(Key key) { return Frame{std::move(key), std::nullopt, true, {}, -1, false}; }
    // A write frame found in the box file whose value is decoded later.
    static Frame unreadWrite(Key key, std::uint32_t length, std::int64_t offset) {
        return Frame{std::move(key), std::nullopt, false, length, offset, true};
    }

    // The value when it is in memory: none for a deletion and for an unread frame.
    const Value* valueInMemory() const { return value ? &*value : nullptr; }

    // Key, value, length, the deleted and unread flags; the offset takes no part.
    bool operator==(const Frame& other) const;
    std::string toString() const;
};

// The keystore, the box and the storage backend share frames: the backend sets length and offset
// of the very frames the keystore holds.
using FramePtr = std::shared_ptr<Frame>;

}  // namespace borv
