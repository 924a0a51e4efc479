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

// The foldings this processor has, narrowest first.
std::vector<Crc32::Folding> foldingsOfThisProcessor() {
    std::vector<Crc32::Folding> foldings{Crc32::Folding::none};
    if (Crc32::widestFolding() != Crc32::Folding::none) foldings.push_back(Crc32::Folding::bits128);
    if (Crc32::widestFolding() == Crc32::Folding::bits512) foldings.push_back(Crc32::Folding::bits512);
    return foldings;
}

// Long inputs are folded sixteen or sixty-four bytes at a time where the processor can; every
// length, start and earlier CRC must give zlib's checksum all the same, with every folding.
TEST(Crc32, AgreesWithZlibAtEveryLengthAndStart) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(5000);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    for (const Crc32::Folding folding : foldingsOfThisProcessor()) {
        for (std::size_t length = 0; length <= 1100; ++length) {
            for (const std::size_t start : {std::size_t{0}, std::size_t{1}, std::size_t{13}, std::size_t{64}}) {
                const std::uint32_t earlier = length % 3 == 0 ? 0u : static_cast<std::uint32_t>(random());
                const auto expected = static_cast<std::uint32_t>(::crc32_z(earlier, bytes.data() + start, length));
                ASSERT_EQ(Crc32::compute(bytes.data() + start, length, earlier, folding), expected)
                    << "length " << length << ", from byte " << start << ", folding " << static_cast<int>(folding);
            }
        }
    }
    EXPECT_EQ(Crc32::compute(bytes.data(), bytes.size()), static_cast<std::uint32_t>(::crc32_z(0, bytes.data(), bytes.size())));
}

// A frame of a record runs to ten kilobytes and more: lengths around whole numbers of the widest
// fold's 256 bytes, and bytes with long runs of ones and zeros (whose products carry furthest).
TEST(Crc32, AgreesWithZlibOverLongInputsAtEveryFolding) {
    std::mt19937 random(11);
    std::vector<std::uint8_t> bytes(40000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (i / 1000) % 3 == 0 ? std::uint8_t{0xFF} : (i / 1000) % 3 == 1 ? std::uint8_t{0} : static_cast<std::uint8_t>(random());
    for (const Crc32::Folding folding : foldingsOfThisProcessor()) {
        for (const std::size_t around : {std::size_t{2048}, std::size_t{4096}, std::size_t{10240}, std::size_t{32768}}) {
            for (std::size_t length = around - 80; length <= around + 80; ++length) {
                for (const std::size_t start : {std::size_t{0}, std::size_t{3}, std::size_t{4095}}) {
                    const auto expected = static_cast<std::uint32_t>(::crc32_z(0x12345678u, bytes.data() + start, length));
                    ASSERT_EQ(Crc32::compute(bytes.data() + start, length, 0x12345678u, folding), expected)
                        << "length " << length << ", from byte " << start << ", folding " << static_cast<int>(folding);
                }
            }
        }
    }
}

}  // namespace
}  // namespace crc32_test
}  // namespace borv
