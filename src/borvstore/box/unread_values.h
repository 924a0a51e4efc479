#pragma once

#include "borvstore/backend/vm/frame_value_reader.h"
#include "borvstore/binary/frame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace borv {

// The live frames of a box whose values were still only in its file when this was made, with a
// reader of their own (or one shared with the other shares dealt with them: a reader serves
// several threads at once), so that another thread can decode those values while the box goes on
// being used; the box takes each value back with BoxBaseImpl::adoptValue, on its own thread. Made
// by BoxBaseImpl::unreadValues (or, for one key whatever the box holds of it, fileValueOf). The frames
// themselves are for the box's thread: the entries keep what the decoding needs.
class UnreadValues {
public:
    struct Entry {
        // None when the entries were made without frame objects (BoxBaseImpl::unreadValuesInRuns,
        // fileValueOf): the box's thread tells an entry's frame with isOf.
        FramePtr frame;
        std::int64_t offset = 0;
        std::uint32_t length = 0;
        // An integer key itself, or where a string key's bytes start among the entries' keys.
        std::uint32_t keyAt = 0;
        std::uint32_t keySize = 0;  // bytes of a string key
        bool integerKey = false;
    };

    // Entries gathered in key order, the bytes of their string keys in one block for them all, so
    // that gathering them costs no allocation for each key.
    class Entries {
    public:
        void reserve(std::size_t entries) { entries_.reserve(entries); }
        void add(FramePtr frame, const Key& key, std::int64_t offset, std::uint32_t length) {
            if (key.isInt()) addIntegerKey(std::move(frame), key.asInt(), offset, length);
            else addStringKey(std::move(frame), key.asString(), offset, length);
        }
        void addStringKey(FramePtr frame, std::string_view key, std::int64_t offset, std::uint32_t length) {
            entries_.push_back({std::move(frame), offset, length, static_cast<std::uint32_t>(keyBytes_.size()),
                                static_cast<std::uint32_t>(key.size()), false});
            keyBytes_.append(key);
        }
        void addIntegerKey(FramePtr frame, std::uint32_t key, std::int64_t offset, std::uint32_t length) {
            entries_.push_back({std::move(frame), offset, length, key, 0, true});
        }
        std::size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }

    private:
        friend class UnreadValues;
        std::vector<Entry> entries_;
        std::string keyBytes_;
    };

    UnreadValues(Entries entries, std::shared_ptr<FrameValueReader> reader, std::uint64_t revision)
        : entries_(std::move(entries.entries_)),
          keyBytes_(std::move(entries.keyBytes_)),
          reader_(std::move(reader)),
          revision_(revision) {}

    const std::vector<Entry>& entries() const { return entries_; }
    // The box's revision when these were made, at which every entry's frame was live.
    std::uint64_t revision() const { return revision_; }
    Key key(const Entry& entry) const {
        return entry.integerKey ? Key(entry.keyAt) : Key(std::string(stringKey(entry)));
    }
    // Whether the frame is the one the entry was made from while the box's revision is the same:
    // the key's frame at the same place of the box file.
    bool isOf(const Entry& entry, const Frame& frame) const {
        if (frame.offset != entry.offset || frame.length != entry.length || frame.key.isInt() != entry.integerKey)
            return false;
        return entry.integerKey ? frame.key.asInt() == entry.keyAt : frame.key.asString() == stringKey(entry);
    }
    // The entry's value, decoded from the box file; throws as FrameValueReader::read does.
    Value decode(const Entry& entry) { return reader_->read(key(entry), entry.offset, entry.length); }

    // Sets aside disk space for an append of `length` bytes to the box file, as
    // FrameValueReader::reserveAppend does.
    void reserveAppend(std::uint64_t length) { reader_->reserveAppend(length); }

    // Reads only the start of the entry's value, as FrameValueReader::lookIntoObject does for an
    // object of type T.
    template <class T>
    bool lookInto(const Entry& entry, const std::function<void(BinaryReader&)>& look) {
        return reader_->lookIntoObject(key(entry), entry.offset, entry.length, typeid(T), look);
    }

private:
    std::string_view stringKey(const Entry& entry) const { return {keyBytes_.data() + entry.keyAt, entry.keySize}; }

    std::vector<Entry> entries_;
    std::string keyBytes_;
    std::shared_ptr<FrameValueReader> reader_;
    std::uint64_t revision_;
};

}  // namespace borv
