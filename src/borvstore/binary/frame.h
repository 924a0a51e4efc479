#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/binary/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace borv {

// One write (a key and its new value) or one deletion (a key alone), in memory. On disk a frame
// is: u32 length L (the whole frame), the key, the typed value (nothing for a deletion), and the
// CRC-32 of the L - 4 bytes before it. These bytes never change meaning: box files depend on them.
//
// A frame read from the box file when the box opens keeps its value in the file (`unread`): only
// its key, length and offset are in memory until the box decodes the value on its first read. A
// written frame gives its value back to the file once it is appended (`released`, and unread
// again), so that what a box holds in memory does not grow with what is written to it.
struct Frame {
    Key key;
    // None in a deletion frame and in an unread one; a stored null is Value().
    std::optional<Value> value;
    bool deleted = false;
    std::optional<std::uint32_t> length;  // bytes on disk, length field and CRC included
    std::int64_t offset = -1;             // position of the first byte in the box file
    bool unread = false;                  // the value is still only in the file, at offset
    // The value was in memory and was given back to the file after its append: unread again.
    // It stays set once the value is read back, for the value to go back again (Keystore::settle).
    bool released = false;
    // The stored object the frame held when its value was released: while anyone else still
    // holds it, a read hands out that very instance instead of decoding another.
    std::weak_ptr<Object> releasedObject;
    // What the file cannot keep of a written value (BinaryWriterImpl::takeSubMilliseconds): the
    // sub-millisecond parts of its date-times and durations, handed back when it is read again,
    // and whether it reads back as written at all (else it is never released).
    std::vector<std::int16_t> subMilliseconds;
    bool readsBackExactly = true;

    static Frame write(Key key, Value value) {
        return Frame{std::move(key), std::move(value), false, {}, -1, false, false, {}, {}, true};
    }
    static Frame deletion(Key key) { return Frame{std::move(key), std::nullopt, true, {}, -1, false, false, {}, {}, true}; }
    // A write frame found in the box file whose value is decoded later.
    static Frame unreadWrite(Key key, std::uint32_t length, std::int64_t offset) {
        return Frame{std::move(key), std::nullopt, false, length, offset, true, false, {}, {}, true};
    }

    // The value when it is in memory: none for a deletion and for an unread frame.
    const Value* valueInMemory() const { return value ? &*value : nullptr; }

    // Key, value, length, the deleted and unread flags; the offset and what was released take no part.
    bool operator==(const Frame& other) const;
    std::string toString() const;
};

// Where a frame is in the box file, all a rewrite of the file needs of it.
struct FrameSpan {
    std::int64_t offset = 0;
    std::uint32_t length = 0;
};

// The keystore, the box and the storage backend share frames: the backend sets length and offset
// of the very frames the keystore holds.
using FramePtr = std::shared_ptr<Frame>;

}  // namespace borv
