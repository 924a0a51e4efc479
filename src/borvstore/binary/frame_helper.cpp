#include "borvstore/binary/frame_helper.h"

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/box/keystore.h"

#include <cstring>

namespace borv {

std::int64_t FrameHelper::framesFromBytes(std::span<const std::uint8_t> bytes, Keystore& keystore,
                                          const TypeRegistryImpl& registry,
                                          const UndecodableFrame& onUndecodable) {
    std::size_t position = 0;
    while (position < bytes.size()) {
        BinaryReaderImpl reader(bytes.subspan(position), registry);
        std::optional<Frame> frame;
        try {
            frame = reader.readFrame(static_cast<std::int64_t>(position));
        } catch (const std::exception& error) {
            if (!onUndecodable) throw;
            // The frame's checksum held, so its length field is sound.
            std::uint32_t length;
            std::memcpy(&length, bytes.data() + position, 4);
            onUndecodable(static_cast<std::int64_t>(position), bytes.subspan(position, length), error);
            position += length;
            continue;
        }
        if (!frame) return static_cast<std::int64_t>(position);
        keystore.insert(std::make_shared<Frame>(std::move(*frame)), false);
        position += reader.position();
    }
    return -1;
}

}  // namespace borv
