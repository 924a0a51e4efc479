#pragma once

#include "borvstore/box/indexed_frames.h"
#include "borvstore/io/file_system.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace borv {

// The frame index of a box (the side file N.index, docs/box-format.md): the stamp of the box file
// it describes, how many of that file's frames are obsolete, and where each live write frame of
// it is, so that opening the box need not read and check the whole box file. It is only ever
// used for a box file whose stamp is still the one it names.
struct FrameIndex {
    static constexpr std::uint8_t kVersion = 1;

    FileStamp boxFile;
    std::uint64_t obsoleteFrames = 0;
    // As the index lists them; the format asks for key order, which the keystore checks.
    IndexedFrames entries;

    bool operator==(const FrameIndex&) const = default;

    // Throws BorvError for a key too long to encode.
    std::vector<std::uint8_t> encode() const;
    // None when the bytes are not a whole index of this version whose CRC holds, a key in it is
    // not well-formed, or a frame in it runs past the end of the box file it names. The keys are
    // copied into one block (IndexedFrames), not decoded one object each.
    static std::optional<FrameIndex> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace borv
