#include "borvstore/util/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace borv {
namespace crc32_test {
namespace {

std::uint32_t crcOf(const std::string& text, std::uint32_t crc = 0) {
    return Crc32::compute(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), crc);
}

TEST(Crc32, GivesTheStandardChecksums) {
    EXPECT_EQ(crcOf(""), 0u);
    EXPECT_EQ(crcOf("a"), 0xE8B7BE43u);
    EXPECT_EQ(crcOf("123456789"), 0xCBF43926u);
    EXPECT_EQ(crcOf(std::string(1000, '\xAB')), 0xA670F964u);
}

TEST(Crc32, ContinuesOverMoreBytes) { EXPECT_EQ(crcOf("6789", crcOf("12345")), 0xCBF43926u); }

// Long inputs are folded sixteen bytes at a time where the processor can; every length, start
// and earlier CRC must give zlib's checksum all the same.
TEST(Crc32, AgreesWithZlibAtEveryLengthAndStart) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(5000);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    for (std::size_t length = 0; length <= 1100; ++length) {
        for (const std::size_t start : {std::size_t{0}, std::size_t{1}, std::size_t{13}}) {
            const std::uint32_t earlier = length % 3 == 0 ? 0u : static_cast<std::uint32_t>(random());
            const auto expected =
                static_cast<std::uint32_t>(::crc32_z(earlier, bytes.data() + start, length));
            ASSERT_EQ(Crc32::compute(bytes.data() + start, length, earlier), expected)
                << "length " << length << ", from byte " << start;
        }
    }
    EXPECT_EQ(Crc32::compute(bytes.data(), bytes.size()), static_cast<std::uint32_t>(::crc32_z(0, bytes.data(), bytes.size())));
}

}  // namespace
}  // namespace crc32_test
}  // namespace borv
