#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <span>

namespace borv {

class Keystore;
class TypeRegistryImpl;

class FrameHelper {
public:
    // Called for an intact frame (its CRC holds) whose key or value cannot be decoded, with the
    // frame's offset, its bytes and the decoding error. The scan goes on after the frame.
    using UndecodableFrame = std::function<void(std::int64_t offset, std::span<const std::uint8_t> frame,
                                                const std::exception& error)>;

    // Reads the frames of a whole box file into the keystore, one by one, without change events.
    // Returns -1 when every byte belonged to an intact frame, else the position of the first frame
    // that is cut short or damaged (the start of the tail to truncate); frames before it are in
    // the keystore. An intact frame whose key or value cannot be decoded goes to onUndecodable;
    // without one, the scan throws that read's error.
    static std::int64_t framesFromBytes(std::span<const std::uint8_t> bytes, Keystore& keystore,
                                        const TypeRegistryImpl& registry,
                                        const UndecodableFrame& onUndecodable = {});
};

}  // namespace borv
