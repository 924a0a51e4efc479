#include "borvstore/binary/frame_helper.h"

#include "borvstore/binary/binary_reader_impl.h"
#include "borvstore/box/keystore.h"

namespace borv {

std::int64_t FrameHelper::framesFromBytes(std::span<const std::uint8_t> bytes, Keystore& keystore,
                                          const TypeRegistryImpl& registry) {
    BinaryReaderImpl reader(bytes, registry);
    while (reader.availableBytes() > 0) {
        const auto position = static_cast<std::int64_t>(reader.position());
        std::optional<Frame> frame = reader.readFrame(position);
        if (!frame) return position;
        keystore.insert(std::make_shared<Frame>(std::move(*frame)), false);
    }
    return -1;
}

}  // namespace borv
