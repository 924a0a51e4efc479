#pragma once

#include "borvstore/binary/binary_writer.h"
#include "borvstore/binary/frame.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace borv {

class TypeRegistryImpl;
struct ResolvedAdapter;

// Encodes values and frames into one growing buffer (4,096 bytes at first; when a write does not
// fit, the capacity becomes the smallest power of two at or above twice the bytes then needed).
// A writer serves one operation on one thread; the registry must outlive it.
class BinaryWriterImpl : public BinaryWriter {
public:
    explicit BinaryWriterImpl(const TypeRegistryImpl& registry);

    void writeByte(int byte) override;
    void writeWord(int word) override;
    void writeInt32(std::int32_t value) override;
    void writeUint32(std::uint32_t value) override;
    void writeInt(std::int64_t value) override;
    void writeDouble(double value) override;
    void writeBool(bool value) override;
    void writeString(std::string_view text, bool writeByteCount = true) override;
    void writeByteList(std::span<const std::uint8_t> bytes) override;
    void writeIntList(const std::vector<Value>& items) override;
    void writeDoubleList(const std::vector<Value>& items) override;
    void writeBoolList(const std::vector<Value>& items) override;
    void writeStringList(const std::vector<Value>& items) override;
    void writeList(const std::vector<Value>& items) override;
    void writeMap(const Map& map) override;
    void writeBorvList(BorvListImpl& list) override;
    void write(const Value& value) override;
    void keepSubMilliseconds(std::int32_t micros) override;

    // 0x00 and the u32 of an integer key; 0x01, the byte count and the UTF-8 of a string key.
    // Throws BorvError for a string key longer than 255 bytes rather than cutting it.
    void writeKey(const Key& key);
    // Appends the whole frame and returns its length L; the caller stores it in the frame.
    std::uint32_t writeFrame(const Frame& frame);
    // What the file cannot keep of the value of the frame written last: the sub-millisecond parts
    // of its date-times and durations in the order written (none when all are 0), and whether the
    // value reads back as written with them (an integer of 2^53 or more does not).
    std::vector<std::int16_t> takeSubMilliseconds() { return std::move(subMilliseconds_); }
    bool lastFrameReadsBackExactly() const { return readsBackExactly_; }

    // Forgets the bytes written and keeps the buffer, so that a writer serving one batch after
    // another grows only until it fits the largest; a buffer grown past 4 MB is given back.
    void reset();

    // The bytes written so far. The view is valid until the next write.
    std::span<const std::uint8_t> toBytes() const { return {buffer_.get(), position_}; }
    std::size_t position() const { return position_; }
    std::size_t capacity() const { return capacity_; }

protected:
    // One byte for ids up to 255, else 21 and the id as u16.
    void writeTypeId(int storedId);
    // The bytes as they are, without a count.
    void writeBytes(const void* bytes, std::size_t count);
    // The adapter that writes the value; throws BorvError when none is registered.
    const ResolvedAdapter& adapterFor(const Object& object) const;
    const TypeRegistryImpl& registry() const { return registry_; }

private:
    void reserve(std::size_t bytes);
    void writeCount(std::size_t count);
    std::uint8_t* claim(std::size_t bytes);

    const TypeRegistryImpl& registry_;
    // Not zero-filled: only the first position_ bytes are ever read.
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t capacity_;
    std::size_t position_ = 0;

    std::vector<std::int16_t> subMilliseconds_;
    bool anySubMilliseconds_ = false;
    bool readsBackExactly_ = true;

protected:
    std::size_t depth_ = 0;  // typed values being written, the one at hand included
};

}  // namespace borv
