#pragma once

#include "borvstore/binary/binary_reader.h"
#include "borvstore/binary/frame.h"

#include <cstdint>
#include <optional>
#include <span>

namespace borv {

class TypeRegistryImpl;

// Decodes values and frames (laid out as docs/box-format.md says) from borrowed bytes; the bytes
// and the registry must outlive the reader. Strings and byte arrays are copied out, so decoded
// values never point into the bytes. A reader serves one operation on one thread.
class BinaryReaderImpl : public BinaryReader {
public:
    BinaryReaderImpl(std::span<const std::uint8_t> bytes, const TypeRegistryImpl& registry);

    std::uint8_t readByte() override;
    std::uint16_t readWord() override;
    std::int32_t readInt32() override;
    std::uint32_t readUint32() override;
    std::int64_t readInt() override;
    double readDouble() override;
    bool readBool() override;
    std::string readString(std::optional<std::uint32_t> byteCount = std::nullopt) override;
    Bytes readByteList() override;
    List readIntList() override;
    List readDoubleList() override;
    List readBoolList() override;
    List readStringList() override;
    List readList() override;
    Map readMap() override;
    std::shared_ptr<BorvListImpl> readBorvList() override;
    Value read() override;
    std::span<const std::uint8_t> readMeasured(
        const std::function<std::size_t(std::span<const std::uint8_t>)>& measure) override;

    std::int32_t keptSubMilliseconds() override;
    std::size_t subMillisecondsAsked() const override { return subMillisecondsAsked_; }
    std::int32_t subMillisecondsAt(std::size_t at) const override {
        return at < subMilliseconds_.size() ? subMilliseconds_[at] : 0;
    }
    void passSubMilliseconds(std::size_t count) override { subMillisecondsAsked_ += count; }
    std::shared_ptr<const void> bytesHolder() const override { return bytesHolder_; }
    // What keeps the reader's bytes in memory beyond the read (bytesHolder).
    void holdBytesWith(std::shared_ptr<const void> holder) { bytesHolder_ = std::move(holder); }

    // The sub-millisecond parts the box kept beside the frame being decoded (BinaryWriterImpl::
    // takeSubMilliseconds), handed to its date-times and durations in turn; they must outlive the
    // reader. How many were asked for (subMillisecondsAsked) tells whether they matched what the
    // frame holds.
    void restoreSubMilliseconds(std::span<const std::int16_t> parts) { subMilliseconds_ = parts; }

    // Throws BorvError "Unsupported key type. Frame might be corrupted." for a type byte other
    // than 0 or 1.
    Key readKey();
    // The frame at the current position, or none when the bytes there are not a complete, intact
    // frame (fewer than 4 bytes left, a length below 8, a frame that runs past the end, a CRC that
    // does not match). An intact frame whose key or value cannot be decoded throws the error of
    // that read. Bytes between the end of the value and the CRC are skipped.
    std::optional<Frame> readFrame(std::int64_t frameOffset = 0);
    // Decodes the frame of that length at the current position, which intactFrameLength has
    // found whole; throws as readFrame does for a key or value that cannot be decoded.
    Frame decodeFrame(std::uint32_t length, std::int64_t frameOffset);
    // The same, but decodes only the key: a write frame comes back unread (Frame::unreadWrite).
    // Throws only for a key that cannot be decoded.
    Frame decodeFrameKey(std::uint32_t length, std::int64_t frameOffset);
    // The length L of the whole frame that begins the bytes when its CRC matches (L >= 8 and L
    // bytes present), else 0. Decodes nothing.
    static std::uint32_t intactFrameLength(std::span<const std::uint8_t> bytes);

    std::size_t position() const { return position_; }
    std::size_t availableBytes() const { return limit_ - position_; }
    void skip(std::size_t bytes);
    // Lets only the next n bytes be read; throws RangeError when they run past the current limit.
    void limitAvailableBytes(std::size_t bytes);
    void resetLimit() { limit_ = bytes_.size(); }

private:
    const std::uint8_t* take(std::size_t bytes);

    std::span<const std::uint8_t> bytes_;
    const TypeRegistryImpl& registry_;
    std::size_t limit_;
    std::size_t position_ = 0;
    std::size_t depth_ = 0;  // typed values being read, the one at hand included
    std::span<const std::int16_t> subMilliseconds_;
    std::size_t subMillisecondsAsked_ = 0;
    std::shared_ptr<const void> bytesHolder_;
};

}  // namespace borv
