#pragma once

#include "borvstore/backend/vm/frame_value_reader.h"
#include "borvstore/binary/frame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace borv {

// The live frames of a box whose values were still only in its file when this was made, with a
// reader of their own, so that one other thread can decode those values while the box goes on
// being used; the box takes each value back with BoxBaseImpl::adoptValue, on its own thread. Made
// by BoxBaseImpl::unreadValues (or, for one key whatever the box holds of it, fileValueOf). The frames
// themselves are for the box's thread: the entries keep what the decoding needs.
class UnreadValues {
public:
    struct Entry {
        FramePtr frame;
        Key key;
        std::int64_t offset;
        std::uint32_t length;
    };

    UnreadValues(std::vector<Entry> entries, std::unique_ptr<FrameValueReader> reader, std::uint64_t revision)
        : entries_(std::move(entries)), reader_(std::move(reader)), revision_(revision) {}

    const std::vector<Entry>& entries() const { return entries_; }
    // The box's revision when these were made, at which every entry's frame was live.
    std::uint64_t revision() const { return revision_; }
    // The entry's value, decoded from the box file; throws as FrameValueReader::read does.
    Value decode(const Entry& entry) { return reader_->read(entry.key, entry.offset, entry.length); }

    // Sets aside disk space for an append of `length` bytes to the box file, as
    // FrameValueReader::reserveAppend does.
    void reserveAppend(std::uint64_t length) { reader_->reserveAppend(length); }

    // Reads only the start of the entry's value, as FrameValueReader::lookIntoObject does for an
    // object of type T.
    template <class T>
    bool lookInto(const Entry& entry, const std::function<void(BinaryReader&)>& look) {
        return reader_->lookIntoObject(entry.key, entry.offset, entry.length, typeid(T), look);
    }

private:
    std::vector<Entry> entries_;
    std::unique_ptr<FrameValueReader> reader_;
    std::uint64_t revision_;
};

}  // namespace borv
