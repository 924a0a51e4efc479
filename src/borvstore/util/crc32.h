#pragma once

#include <cstddef>
#include <cstdint>

namespace borv {

// The CRC-32 of zlib (reflected polynomial 0xEDB88320, initial and final value 0xFFFFFFFF).
// Every frame of a box file ends with this checksum of the bytes before it.
class Crc32 {
public:
    static std::uint32_t compute(const std::uint8_t* data, std::size_t length, std::uint32_t crc = 0);
};

}  // namespace borv
