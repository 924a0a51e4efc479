/*
 * Fills a keystore from the bytes of a box file by stepping from frame to frame by length and,
 * where no intact frame begins, searching forward for the next one. Positions count from the start
 * of the given span and are stored as frame offsets, so the span must begin where the file does.
 * Inserting in file order lets a later frame for a key follow the earlier one.
 */
#include "borvstore/binary/frame_helper.h"

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/binary/type_ids.h"
#include "borvstore/box/keystore.h"

#include <cstring>

namespace borv {
namespace {

// The tail from `position` on is what an interrupted append leaves: a length field cut short, or
// a sound length field that promises more bytes than there are.
bool isCutShort(std::span<const std::uint8_t> bytes, std::size_t position) {
    const std::size_t left = bytes.size() - position;
    if (left < 4) return true;
    std::uint32_t length;
    std::memcpy(&length, bytes.data() + position, 4);
    // A length below 8 has no room for the length field and the CRC, so it counts as damage: with
    // 20 bytes left, a length of 50 is a cut, while 6 or 12 is not.
    return length >= 8 && length > left;
}

}  // namespace

std::size_t FrameHelper::nextIntactFrame(std::span<const std::uint8_t> bytes, std::size_t from) {
    for (std::size_t q = from; q + 8 <= bytes.size(); ++q) {
        // The key's type byte rules most places out before any checksum is computed.
        const std::uint8_t keyType = bytes[q + 4];
        if (keyType != key_type::kInt && keyType != key_type::kString) continue;
        if (BinaryReaderImpl::intactFrameLength(bytes.subspan(q)) > 0) return q;
    }
    return bytes.size();
}

FrameScan FrameHelper::framesFromBytes(std::span<const std::uint8_t> bytes, Keystore& keystore,
                                       const TypeRegistryImpl& registry, const UndecodableFrame& onUndecodable) {
    FrameScan scan;
    std::size_t position = 0;
    while (position < bytes.size()) {
        const std::span<const std::uint8_t> rest = bytes.subspan(position);
        const std::uint32_t length = BinaryReaderImpl::intactFrameLength(rest);
        if (length == 0) {
            if (scan.damagedAt < 0) {
                scan.damagedAt = static_cast<std::int64_t>(position);
                scan.cutShortOnly = isCutShort(bytes, position);
            }
            // Starting one byte on guarantees progress; when nothing intact follows, next is the
            // end and the whole tail counts as lost.
            const std::size_t next = nextIntactFrame(bytes, position + 1);
            scan.bytesLost += next - position;
            position = next;
            continue;
        }
        const auto offset = static_cast<std::int64_t>(position);
        // Moves on before the key is decoded, so that the continue after a failed key does not
        // meet the same frame again.
        position += length;
        BinaryReaderImpl reader(rest.first(length), registry);
        FramePtr frame;
        try {
            frame = std::make_shared<Frame>(reader.decodeFrameKey(length, offset));
        } catch (const std::exception& error) {
            if (!onUndecodable) throw;
            onUndecodable(offset, rest.first(length), error);
            continue;
        }
        keystore.insert(std::move(frame), false);
        if (scan.damagedAt >= 0) ++scan.framesRecovered;
    }
    // A damaged length field in mid-file can also promise too many bytes; an intact frame after it
    // shows that this was no cut tail.
    if (scan.framesRecovered > 0) scan.cutShortOnly = false;
    return scan;
}

}  // namespace borv
