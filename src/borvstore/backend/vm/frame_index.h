#pragma once

#include "borvstore/binary/key.h"
#include "borvstore/io/file_system.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace borv {

class TypeRegistryImpl;

// The frame index of a box (the side file N.index, docs/box-format.md): the stamp of the box file
// it describes, how many of that file's frames are obsolete, and where each live write frame of
// it is, so that opening the box need not read and check the whole box file. It is only ever
// used for a box file whose stamp is still the one it names.
struct FrameIndex {
    static constexpr std::uint8_t kVersion = 1;

    struct Entry {
        Key key;
        std::int64_t offset = 0;
        std::uint32_t length = 0;
        bool operator==(const Entry&) const = default;
    };

    FileStamp boxFile;
    std::uint64_t obsoleteFrames = 0;
    std::vector<Entry> entries;

    bool operator==(const FrameIndex&) const = default;

    // Throws BorvError for a key too long to encode.
    std::vector<std::uint8_t> encode() const;
    // None when the bytes are not a whole index of this version whose CRC holds, or a frame in it
    // runs past the end of the box file it names.
    static std::optional<FrameIndex> decode(std::span<const std::uint8_t> bytes, const TypeRegistryImpl& registry);
};

}  // namespace borv
