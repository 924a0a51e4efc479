/*
 * Turns spaced hexadecimal text into bytes and copies byte spans into vectors that own their data,
 * so that tests can compare buffers as plain vectors.
 */
#pragma once

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace borv::test {

// "0D 00 00 00" -> bytes, for expectations written as hexadecimal.
inline std::vector<std::uint8_t> hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in(text);
    // Pairs are split at whitespace, so empty text gives no bytes.
    std::string pair;
    while (in >> pair) bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    return bytes;
}

inline std::vector<std::uint8_t> copy(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace borv::test
