#include "borvstore/util/crc32.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace crc32_test
}  // namespace borv
