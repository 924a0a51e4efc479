#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <span>

namespace borv {

class Keystore;
class TypeRegistryImpl;

// What a scan of a box file found besides its frames.
struct FrameScan {
    // -1 when every byte belonged to an intact frame; else where the first frame that is damaged
    // or cut short begins.
    std::int64_t damagedAt = -1;
    // The damage is nothing but a last frame cut short (its length field promises more bytes than
    // the file has, or fewer than 4 bytes are left): what an interrupted append leaves.
    bool cutShortOnly = false;
    // Bytes that belonged to no intact frame, from every damaged stretch.
    std::uint64_t bytesLost = 0;
    // Intact frames found after the first damage, and applied.
    std::size_t framesRecovered = 0;
};

class FrameHelper {
public:
    // Called for an intact frame (its CRC holds) whose key cannot be decoded, with the frame's
    // offset, its bytes and the decoding error. The scan goes on after the frame.
    using UndecodableFrame = std::function<void(std::int64_t offset, std::span<const std::uint8_t> frame,
                                                const std::exception& error)>;

    // Reads the frames of a whole box file (docs/box-format.md) into the keystore, in file order,
    // without change events. Only keys are decoded: every write frame goes in unread, its value
    // left in the file for the box to decode when it is first read. Where the bytes are not an
    // intact frame, the scan steps forward byte by byte to the next place where an intact frame
    // begins, and reads on from there, so that later writes survive damage in the middle. An
    // intact frame whose key cannot be decoded goes to onUndecodable; without one, the scan
    // throws that read's error.
    static FrameScan framesFromBytes(std::span<const std::uint8_t> bytes, Keystore& keystore,
                                     const TypeRegistryImpl& registry,
                                     const UndecodableFrame& onUndecodable = {});

    // Where the next intact frame at or after `from` begins, or bytes.size() when none does.
    static std::size_t nextIntactFrame(std::span<const std::uint8_t> bytes, std::size_t from);
};

}  // namespace borv
