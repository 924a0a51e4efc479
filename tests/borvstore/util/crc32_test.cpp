#include "borvstore/util/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace borv {
namespace {

TEST(Crc32, MatchesZlib) {
    const std::vector<std::string> inputs = {"", "a", "123456789", std::string(1000, '\xAB')};
    for (const std::string& input : inputs) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(input.data());
        EXPECT_EQ(Crc32::compute(bytes, input.size()),
                  ::crc32(0, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(input.size())))
            << input.size();
    }
    const std::string check = "123456789";
    EXPECT_EQ(Crc32::compute(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
}

}  // namespace
}  // namespace borv
