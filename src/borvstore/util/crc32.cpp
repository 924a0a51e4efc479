#include "borvstore/util/crc32.h"

#include <zlib.h>

namespace borv {

std::uint32_t Crc32::compute(const std::uint8_t* data, std::size_t length, std::uint32_t crc) {
    return static_cast<std::uint32_t>(::crc32_z(crc, data, length));
}

}  // namespace borv
