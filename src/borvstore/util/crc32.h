#pragma once

#include <cstddef>
#include <cstdint>

namespace borv {

// The CRC-32 of zlib (reflected polynomial 0xEDB88320, initial and final value 0xFFFFFFFF),
// folded with carry-less multiplications where the processor has them and by zlib otherwise. Every frame of a box file ends with this checksum of the bytes before
// it (docs/box-format.md). Passing the CRC of earlier bytes as crc continues it over more bytes.
class Crc32 {
public:
    // How many bits one carry-less multiplication folds (none: zlib's tables alone); the checksum is
    // the same for each.
    enum class Folding { none, bits128, bits512 };
    // The widest this processor has.
    static Folding widestFolding();

    static std::uint32_t compute(const std::uint8_t* data, std::size_t length, std::uint32_t crc = 0);
    // The same with that folding, which the processor must have.
    static std::uint32_t compute(const std::uint8_t* data, std::size_t length, std::uint32_t crc, Folding folding);
};

}  // namespace borv
